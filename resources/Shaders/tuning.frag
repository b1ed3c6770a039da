// keywords: TUNE_BLUR TUNE_BLUR_MASK TUNE_BLOOM TUNE_LUT TUNE_FILTER TUNE_ABERRATION TUNE_DISTORTION TUNE_VIGNETTE
// passes: 4
//
// The live-tuned post-processing. PASS picks the pass: 0 the final
// composite of the effects the keywords switch on, 1 the bloom's bright
// part, 2 a blur step, 3 a step spreading the bloom. Every value is a
// property of the tuning material; an amount of 0 leaves the picture alone.
in vec2 vUv;
out vec4 fragColor;

uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;  // 1 / width, 1 / height, width, height
uniform sampler2D _TuneBlurTex;
uniform sampler2D _TuneBlurMask;
uniform sampler2D _TuneBloomTex;
uniform sampler2D _TuneLut;
uniform float _Time;

uniform float _TuneBlurAmount;
uniform vec4 _TuneBloomColor;
uniform float _TuneBloomAmount;
uniform float _TuneBloomDiffuse;
uniform float _TuneBloomThreshold;
uniform float _TuneBloomSoftness;
uniform float _TuneLutAmount;
uniform vec4 _TuneColor;
uniform float _TuneContrast;
uniform float _TuneBrightness;
uniform float _TuneSaturation;
uniform float _TuneExposure;
uniform float _TuneGamma;
uniform float _TuneSharpness;
uniform float _TuneAberrationOffset;
uniform float _TuneFishEye;
uniform float _TuneGlitch;
uniform float _TuneLensDistortion;
uniform vec4 _TuneVignetteColor;
uniform float _TuneVignetteAmount;
uniform float _TuneVignetteSoftness;

// Nine taps in a box `spread` texels wide, weighted towards the centre.
vec3 Spread(vec2 uv, float spread) {
    vec2 d = _MainTex_TexelSize.xy * max(spread, 0.0);
    vec3 sum = texture(_MainTex, uv).rgb * 4.0;
    sum += (texture(_MainTex, uv + vec2(d.x, 0.0)).rgb + texture(_MainTex, uv - vec2(d.x, 0.0)).rgb +
            texture(_MainTex, uv + vec2(0.0, d.y)).rgb + texture(_MainTex, uv - vec2(0.0, d.y)).rgb) * 2.0;
    sum += texture(_MainTex, uv + d).rgb + texture(_MainTex, uv - d).rgb + texture(_MainTex, uv + vec2(d.x, -d.y)).rgb +
           texture(_MainTex, uv + vec2(-d.x, d.y)).rgb;
    return sum / 16.0;
}

float Luma(vec3 c) { return dot(c, vec3(0.2126, 0.7152, 0.0722)); }

float Hash(float n) { return fract(sin(n * 91.3458) * 47453.5453); }

// The colour of `c` in the 16-step cube laid out as a 256 × 16 strip: blue
// picks the slice, red runs along it, green up; two slices blended.
vec3 LookUp(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    float blue = c.b * 15.0;
    float slice = floor(blue);
    float next = min(slice + 1.0, 15.0);
    float x = (c.r * 15.0 + 0.5) / 256.0;
    float y = (c.g * 15.0 + 0.5) / 16.0;
    vec3 a = texture(_TuneLut, vec2(x + slice / 16.0, y)).rgb;
    vec3 b = texture(_TuneLut, vec2(x + next / 16.0, y)).rgb;
    return mix(a, b, blue - slice);
}

void main() {
#if PASS == 1
    vec3 c = Spread(vUv, 1.0);
    float bright = max(c.r, max(c.g, c.b));
    // A soft knee around the threshold: nothing below threshold - softness,
    // all of what lies above threshold + softness.
    float knee = max(_TuneBloomSoftness, 0.0001);
    float share = smoothstep(_TuneBloomThreshold - knee, _TuneBloomThreshold + knee, bright);
    fragColor = vec4(c * share, 1.0);
#elif PASS == 2
    fragColor = vec4(Spread(vUv, _TuneBlurAmount), 1.0);
#elif PASS == 3
    fragColor = vec4(Spread(vUv, _TuneBloomDiffuse), 1.0);
#else
    vec2 uv = vUv;
    vec2 centred = uv - 0.5;
#ifdef TUNE_DISTORTION
    // Barrel for a positive strength, pincushion for a negative one.
    centred *= 1.0 + _TuneLensDistortion * dot(centred, centred) * 4.0;
#endif
#ifdef TUNE_ABERRATION
    // The fish-eye bulges the middle out; the glitch jerks bands sideways
    // for a moment now and then.
    float r = length(centred) * 2.0;
    centred *= mix(1.0, 1.0 - 0.5 * (1.0 - r * r), clamp(_TuneFishEye, -1.0, 1.0));
    float band = floor(uv.y * 24.0);
    float moment = floor(_Time * 12.0);
    float jerk = step(1.0 - 0.35 * clamp(_TuneGlitch, 0.0, 1.0), Hash(band + moment * 7.0));
    centred.x += jerk * (Hash(band * 3.0 + moment) - 0.5) * 0.08 * _TuneGlitch;
#endif
    uv = centred + 0.5;
    vec3 c;
#ifdef TUNE_ABERRATION
    vec2 shift = centred * 2.0 * _TuneAberrationOffset;
    c = vec3(texture(_MainTex, uv + shift).r, texture(_MainTex, uv).g, texture(_MainTex, uv - shift).b);
#else
    c = texture(_MainTex, uv).rgb;
#endif
#ifdef TUNE_BLUR
    float blurred = 1.0;
#ifdef TUNE_BLUR_MASK
    blurred = texture(_TuneBlurMask, uv).r;
#endif
    c = mix(c, texture(_TuneBlurTex, uv).rgb, blurred);
#endif
#ifdef TUNE_FILTER
    // Sharpening pushes the pixel away from its neighbours' mean.
    vec2 t = _MainTex_TexelSize.xy;
    vec3 around = 0.25 * (texture(_MainTex, uv + vec2(t.x, 0.0)).rgb + texture(_MainTex, uv - vec2(t.x, 0.0)).rgb +
                          texture(_MainTex, uv + vec2(0.0, t.y)).rgb + texture(_MainTex, uv - vec2(0.0, t.y)).rgb);
    c += (c - around) * _TuneSharpness;
#endif
#ifdef TUNE_BLOOM
    c += texture(_TuneBloomTex, uv).rgb * _TuneBloomColor.rgb * _TuneBloomAmount;
#endif
#ifdef TUNE_FILTER
    c *= exp2(_TuneExposure);
    c = (c - 0.5) * (1.0 + _TuneContrast) + 0.5 + _TuneBrightness;
    c = mix(vec3(Luma(c)), c, 1.0 + _TuneSaturation);
    c = pow(max(c, 0.0), vec3(1.0 / max(1.0 + _TuneGamma, 0.01)));
    c *= _TuneColor.rgb;
#endif
#ifdef TUNE_LUT
    c = mix(c, LookUp(c), clamp(_TuneLutAmount, 0.0, 1.0));
#endif
#ifdef TUNE_VIGNETTE
    // 0 at the centre, 1 in the corners; the softness widens the edge inwards.
    float far = length(vUv - 0.5) * 1.41421356;
    float soft = max(_TuneVignetteSoftness, 0.001);
    float shade = smoothstep(1.0 - soft, 1.0 + soft * 0.25, far + 0.5 * clamp(_TuneVignetteAmount, 0.0, 1.0));
    c = mix(c, _TuneVignetteColor.rgb, shade * clamp(_TuneVignetteAmount, 0.0, 1.0) * _TuneVignetteColor.a);
#endif
    fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
#endif
}
