// Solid shapes, instanced: one model matrix and colour per instance.
// The version line is put in front at run time; the body stays within
// what GLSL 3.30 core and GLSL ES 3.00 share (as in every file here).
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aM0;
layout(location = 3) in vec4 aM1;
layout(location = 4) in vec4 aM2;
layout(location = 5) in vec4 aM3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec4 vColor;
out vec3 vWorld;
out vec3 vLocal;
void main() {
    mat4 model = mat4(aM0, aM1, aM2, aM3);
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vColor = aColor;
    vLocal = aPos;
    vec4 world = model * vec4(aPos, 1.0);
    vWorld = world.xyz;
    gl_Position = uViewProj * world;
}
