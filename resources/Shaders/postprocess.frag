// keywords: USE_BLOOM USE_ABERRATION USE_ADJUSTMENTS USE_GRAIN USE_SCREEN_OUTLINE USE_VIGNETTE
// passes: 4
//
// The mobile post-processing. PASS (defined in front, with the keywords on)
// picks the pass: 0 the final composite of the effects the keywords switch
// on, 1 a step of the bloom chain, 2 the bloom's first step (what is brighter
// than the threshold), 3 the blur. Every value is a global shader property.
in vec2 vUv;
out vec4 fragColor;

uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;  // 1 / width, 1 / height, width, height
uniform sampler2D _BloomTex;
uniform highp sampler2D _CameraDepthTexture;
uniform float _Time;

uniform float _BlurOffset;
uniform float _BloomIntensity;
uniform float _BloomThreshold;
uniform float _BloomOffset;
uniform float _AberrationOffset;
uniform float _Contrast;
uniform float _Brightness;
uniform float _Saturation;
uniform float _GrainIntensity;
uniform vec4 _GrainColor;
uniform float _ScreenOutlineOffset;
uniform float _ScreenOutlineThreshold;
uniform vec4 _ScreenOutlineColor;
uniform float _VignetteRadius;
uniform float _VignetteIntensity;
uniform vec4 _VignetteColor;

// The mean of four bilinear taps on the diagonals, `offset` texels out
// (plus half a texel, so each tap already averages four texels).
vec3 FourTaps(vec2 uv, float offset) {
    vec2 d = _MainTex_TexelSize.xy * (offset + 0.5);
    return 0.25 * (texture(_MainTex, uv + vec2(-d.x, -d.y)).rgb + texture(_MainTex, uv + vec2(d.x, -d.y)).rgb +
                   texture(_MainTex, uv + vec2(-d.x, d.y)).rgb + texture(_MainTex, uv + d).rgb);
}

float Luma(vec3 c) { return dot(c, vec3(0.2126, 0.7152, 0.0722)); }

// A pseudo-random number in [0, 1) for a pixel and a moment.
float Noise(vec2 pixel, float t) {
    return fract(sin(dot(pixel + fract(t * 7.31) * 113.0, vec2(12.9898, 78.233))) * 43758.5453);
}

void main() {
#if PASS == 3
    fragColor = vec4(FourTaps(vUv, _BlurOffset), 1.0);
#elif PASS == 2
    vec3 c = FourTaps(vUv, _BloomOffset);
    float bright = max(c.r, max(c.g, c.b));
    // Only what lies above the threshold glows, in its own colour.
    float above = max(bright - _BloomThreshold, 0.0) / max(1.0 - _BloomThreshold, 0.0001);
    fragColor = vec4(c * clamp(above, 0.0, 1.0), 1.0);
#elif PASS == 1
    fragColor = vec4(FourTaps(vUv, _BloomOffset), 1.0);
#else
    vec2 uv = vUv;
    vec3 c;
#ifdef USE_ABERRATION
    // Red outwards, blue inwards, more towards the edges.
    vec2 shift = (uv - 0.5) * 2.0 * _AberrationOffset;
    c = vec3(texture(_MainTex, uv + shift).r, texture(_MainTex, uv).g, texture(_MainTex, uv - shift).b);
#else
    c = texture(_MainTex, uv).rgb;
#endif
#ifdef USE_SCREEN_OUTLINE
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float across = texture(_CameraDepthTexture, uv + vec2(_ScreenOutlineOffset)).r;
    highp float down = texture(_CameraDepthTexture, uv + vec2(-_ScreenOutlineOffset, _ScreenOutlineOffset)).r;
    if (abs(depth - across) + abs(depth - down) > _ScreenOutlineThreshold) {
        c = mix(c, _ScreenOutlineColor.rgb, _ScreenOutlineColor.a);
    }
#endif
#ifdef USE_BLOOM
    c += texture(_BloomTex, uv).rgb * _BloomIntensity;
#endif
#ifdef USE_ADJUSTMENTS
    c = (c - 0.5) * _Contrast + 0.5 + _Brightness;
    c = mix(vec3(Luma(c)), c, _Saturation);
#endif
#ifdef USE_GRAIN
    float grain = Noise(floor(uv * _MainTex_TexelSize.zw), _Time);
    c = mix(c, _GrainColor.rgb, clamp(grain * _GrainIntensity * 0.2 * _GrainColor.a, 0.0, 1.0));
#endif
#ifdef USE_VIGNETTE
    // 0 at the centre, 1 in the corners; the darkening starts at half the
    // way out for radius 1 (the property holds the radius negated).
    float far = length(uv - 0.5) * 1.41421356;
    float edge = clamp(1.0 + _VignetteRadius * 0.5, 0.0, 0.999);
    float amount = clamp((far - edge) / (1.0 - edge), 0.0, 1.0);
    c = mix(c, _VignetteColor.rgb, clamp(amount * amount * _VignetteIntensity * _VignetteColor.a, 0.0, 1.0));
#endif
    fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
#endif
}
