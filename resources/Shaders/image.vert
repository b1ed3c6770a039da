// A run-time texture on a rectangle in pixels; uUv picks the part of the
// texture shown (u0, v0, u1, v1), with v = 0 at the texture's bottom row.
layout(location = 0) in vec2 aCorner;
uniform vec4 uRect;
uniform vec2 uScreen;
uniform vec4 uUv;
out vec2 vUv;
void main() {
    vUv = mix(uUv.xy, uUv.zw, aCorner + 0.5);
    gl_Position = vec4((uRect.xy + aCorner * uRect.zw) / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
