// Ambient light plus the sun on the surface's normal; the renderer sets
// uSun and uLight once, with the constants LightFactor uses.
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uSun;
uniform vec2 uLight;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float light = uLight.x + uLight.y * max(dot(n, uSun), 0.0);
    fragColor = vec4(vColor.rgb * light, vColor.a);
}
