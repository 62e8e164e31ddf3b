#version 440
// The sparkle's light band: a horizontal gradient clear, white at 0.85,
// clear, written with alpha 0 so that the premultiplied blend adds it to
// what lies below (the plus-lighter blend).
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
};

void main()
{
    float level = 0.85 * (1.0 - abs(qt_TexCoord0.x * 2.0 - 1.0));
    fragColor = vec4(vec3(level * qt_Opacity), 0.0);
}
