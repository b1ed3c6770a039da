// A picture copied as it is, moved towards _VolumeTint's colour by its alpha
// (the post-processing volumes; alpha 0 for a plain copy).
in vec2 vUv;
uniform sampler2D _MainTex;
uniform vec4 _VolumeTint;
out vec4 fragColor;
void main() {
    vec3 c = texture(_MainTex, vUv).rgb;
    fragColor = vec4(mix(c, _VolumeTint.rgb, clamp(_VolumeTint.a, 0.0, 1.0)), 1.0);
}
