// Each sprite look is a signed distance (pixels, negative inside) or a
// coverage test of the point in the element's own frame. The shape codes
// are SpriteShape's numbers.
in vec2 vLocal;
in vec2 vSize;
in vec4 vColor;
in float vShape;
out vec4 fragColor;
float box(vec2 p, vec2 half_, float r) {
    vec2 q = abs(p) - half_ + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float cover(float d) { return clamp(0.5 - d, 0.0, 1.0); }
bool triangleRight(vec2 p, float x0, float x1, float halfH) {
    if (p.x < x0 || p.x > x1) return false;
    return abs(p.y) <= halfH * (x1 - p.x) / (x1 - x0);
}
void main() {
    vec2 p = vLocal;
    vec2 h = vSize * 0.5;
    float m = min(h.x, h.y);
    int shape = int(vShape + 0.5);
    float a = 1.0;
    float shade = 1.0;
    if (shape == 0) {
        a = cover(box(p, h, 0.0));
    } else if (shape == 1) {
        a = cover(box(p, h, m * 0.35));
        shade = 0.9 + 0.2 * (p.y / vSize.y + 0.5);
    } else if (shape == 2) {
        a = cover(length(p) - m);
    } else if (shape == 3) {
        a = cover(box(p, h, m));
    } else if (shape == 4) {
        bool shaft = p.x >= -h.x && p.x <= 0.0 && abs(p.y) <= h.y * 0.32;
        a = (shaft || triangleRight(p, -0.05 * h.x, h.x, h.y)) ? 1.0 : 0.0;
    } else if (shape == 5) {
        float d = length(p) - m;
        a = cover(d);
        shade = (d > -m * 0.22 || length(p) < m * 0.45) ? 0.8 : 1.0;
    } else if (shape == 6) {
        float d = box(p, h, m * 0.12);
        a = cover(d);
        shade = d > -m * 0.06 ? 0.75 : 1.0;
    } else if (shape == 7) {
        float c = 0.70710678;
        vec2 q = vec2(c * p.x - c * p.y, c * p.x + c * p.y);
        float d = min(box(q, vec2(m * 0.95, m * 0.22), 0.0), box(q, vec2(m * 0.22, m * 0.95), 0.0));
        a = cover(min(d, length(p) - m) > 0.0 ? length(p) - m : -1.0);
        shade = d < 0.0 ? 1.6 : 1.0;
    } else if (shape == 8) {
        float angle = atan(p.y, p.x);
        float teeth = step(0.5, fract(angle * 8.0 / 6.2831853));
        float r = m * (0.72 + 0.22 * teeth);
        a = cover(length(p) - r) * (1.0 - cover(length(p) - m * 0.3));
    } else if (shape == 9) {
        a = triangleRight(p, -h.x * 0.6, h.x * 0.8, h.y * 0.8) ? 1.0 : 0.0;
    } else if (shape == 10) {
        bool body = abs(p.x) <= h.x * 0.62 && p.y >= -h.y && p.y <= h.y * 0.1;
        bool roof = p.y > h.y * 0.05 && p.y <= h.y && abs(p.x) <= h.x * (h.y - p.y) / (h.y * 0.95);
        a = (body || roof) ? 1.0 : 0.0;
    } else if (shape == 11) {
        a = cover(abs(length(p) - m * 0.92) - m * 0.08);
    } else if (shape == 12) {
        // Five points, one up: the angle from the top folded into half a
        // point, then the side from the tip to the inner corner.
        float fifth = 6.2831853 / 5.0;
        float t = abs(mod(atan(p.x, p.y) + fifth * 0.5, fifth) - fifth * 0.5);
        vec2 q = length(p) * vec2(sin(t), cos(t));
        vec2 tip = vec2(0.0, m * 0.98);
        vec2 inner = m * 0.42 * vec2(sin(fifth * 0.5), cos(fifth * 0.5));
        vec2 side = inner - tip;
        float d = dot(q - tip, normalize(vec2(-side.y, side.x)));
        a = cover(d);
        shade = 0.92 + 0.16 * (p.y / vSize.y + 0.5);
    }
    if (a <= 0.0) discard;
    fragColor = vec4(clamp(vColor.rgb * shade, 0.0, 1.0), vColor.a * a);
}
