// Ambient light plus the sun on the surface's normal; the renderer sets
// uSun and uLight once, with the constants LightFactor uses. uSurface says
// what is drawn: 0 a plain solid; 1 the floor, laid with square tiles of
// two shades and a darker joint (GlRenderer::TileShade is the same sum);
// 2 a blob shadow, a flat disc (the unit quad on the ground) that fades
// out from its middle and blends over what lies under it.
in vec3 vNormal;
in vec4 vColor;
in vec3 vWorld;
in vec3 vLocal;
uniform vec3 uSun;
uniform vec2 uLight;
uniform int uSurface;
out vec4 fragColor;

const float TileSize = 2.0;
const float JointWidth = 0.06;

float TileShade(vec2 ground) {
    vec2 cell = ground / TileSize;
    vec2 inTile = fract(cell);
    vec2 edge = min(inTile, 1.0 - inTile) * TileSize;
    // A pixel's footprint on the floor, so joints stay smooth far away.
    vec2 footprint = fwidth(ground);
    vec2 joint = 1.0 - smoothstep(vec2(JointWidth) - footprint, vec2(JointWidth) + footprint, edge);
    vec2 index = floor(cell);
    float checker = mod(index.x + index.y, 2.0) < 0.5 ? 1.0 : 0.92;
    return mix(checker, 0.78, max(joint.x, joint.y));
}

void main() {
    if (uSurface == 2) {
        float r = length(vLocal.xz) * 2.0;
        float fade = 1.0 - smoothstep(0.35, 1.0, r);
        fragColor = vec4(vColor.rgb, vColor.a * fade);
        return;
    }
    vec3 n = normalize(vNormal);
    float light = uLight.x + uLight.y * max(dot(n, uSun), 0.0);
    vec3 colour = vColor.rgb * light;
    if (uSurface == 1) colour *= TileShade(vWorld.xz);
    fragColor = vec4(colour, vColor.a);
}
