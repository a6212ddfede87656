/*
 * Compiles two shader stages and links them into the program that GlProgram owns. The GL context
 * must be current for building and for destruction. Each failure path deletes the objects made so
 * far and puts the driver's log in error.
 */
#include "engine/render/GlProgram.h"

#include <vector>

namespace fps {

namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so an empty log still reads as a valid empty string.
    std::vector<char> text(size_t(length > 0 ? length : 1), '\0');
    if (isProgram) glGetProgramInfoLog(object, GLsizei(text.size()), nullptr, text.data());
    else glGetShaderInfoLog(object, GLsizei(text.size()), nullptr, text.data());
    return text.data();
}

GLuint compile(GLenum stage, const char* source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + infoLog(shader, false);
        glDeleteShader(shader);
        // GL never names a real shader 0, so build can take 0 as failure.
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here and goes when the program does, so
    // linking is unaffected and neither path below has shaders to free.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "link: " + infoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    // The old program is replaced only after the new one links, so a failed rebuild leaves the
    // previous one usable.
    if (program_) glDeleteProgram(program_);
    program_ = program;
    return true;
}

}  // namespace fps
