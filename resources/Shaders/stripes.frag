// The progress display: bands running along the direction property and
// moving along it; the longer the vector past its start length, the more
// of the display (from the left) is lit.
in vec2 vUv;
uniform vec4 uColor;
uniform vec4 uStripes;
uniform float uTime;
out vec4 fragColor;
void main() {
    float len = length(uStripes.xy);
    vec2 dir = len > 0.0001 ? uStripes.xy / len : vec2(0.0, 1.0);
    float fill = clamp((len - 1.05) / 0.35, 0.0, 1.0);
    float band = step(0.5, fract(dot(vUv, dir) * 6.0 - uTime * 1.2));
    vec3 lit = mix(vec3(0.15, 0.7, 0.25), vec3(0.45, 0.95, 0.5), band);
    vec3 unlit = mix(vec3(0.22, 0.22, 0.26), vec3(0.32, 0.32, 0.36), band);
    vec3 rgb = vUv.x <= fill ? lit : unlit;
    float frame = step(0.04, vUv.x) * step(vUv.x, 0.96) * step(0.08, vUv.y) * step(vUv.y, 0.92);
    fragColor = vec4(mix(vec3(0.1), rgb, frame) * uColor.rgb, uColor.a);
}
