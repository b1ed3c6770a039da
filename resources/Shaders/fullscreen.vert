// The whole target, from the unit quad's corners (-0.5 ... 0.5); vUv runs
// from 0 at the bottom-left to 1 at the top-right.
layout(location = 0) in vec2 aCorner;
out vec2 vUv;
void main() {
    vUv = aCorner + 0.5;
    gl_Position = vec4(aCorner * 2.0, 0.0, 1.0);
}
