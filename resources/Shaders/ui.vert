// Interface sprites, instanced: a rectangle in pixels, turned about its
// centre, with the sprite look's shape code.
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aRect;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aParams;
uniform vec2 uScreen;
out vec2 vLocal;
out vec2 vSize;
out vec4 vColor;
out float vShape;
void main() {
    vec2 local = aCorner * aRect.zw;
    float c = cos(aParams.y);
    float s = sin(aParams.y);
    vec2 turned = vec2(c * local.x - s * local.y, s * local.x + c * local.y);
    vLocal = local;
    vSize = aRect.zw;
    vColor = aColor;
    vShape = aParams.x;
    gl_Position = vec4((aRect.xy + turned) / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
