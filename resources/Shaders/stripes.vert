// The progress display's quad, one draw per display.
layout(location = 0) in vec3 aPos;
uniform mat4 uViewProj;
uniform mat4 uModel;
out vec2 vUv;
void main() {
    vUv = aPos.xy + 0.5;
    gl_Position = uViewProj * uModel * vec4(aPos, 1.0);
}
