// One text texture on a rectangle in pixels.
layout(location = 0) in vec2 aCorner;
uniform vec4 uRect;
uniform vec2 uScreen;
out vec2 vUv;
void main() {
    vUv = vec2(aCorner.x + 0.5, 0.5 - aCorner.y);
    gl_Position = vec4((uRect.xy + aCorner * uRect.zw) / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
