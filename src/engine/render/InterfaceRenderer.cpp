#include "engine/render/InterfaceRenderer.h"

#include <filesystem>

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include "platform/World.h"

namespace fps {

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Glyphs are rasterised at these sizes; a label picks the next larger one and scales it down.
constexpr float kFontSizes[] = {14, 20, 28, 40, 56, 80};

}  // namespace

InterfaceRenderer::~InterfaceRenderer() {
    if (!context_) return;
    ImGui::SetCurrentContext(context_);
    if (backendReady_) ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context_);
}

bool InterfaceRenderer::init(std::string& error) {
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    bool haveFont = std::filesystem::exists(kFontPath);
    for (float size : kFontSizes) {
        ImFontConfig cfg;
        cfg.OversampleH = 2;
        cfg.OversampleV = 1;
        ImFont* f = haveFont ? io.Fonts->AddFontFromFileTTF(kFontPath, size, &cfg, io.Fonts->GetGlyphRangesDefault())
                             : nullptr;
        if (!f) {
            // Without DejaVu (fonts-dejavu-core) text still shows, in ImGui's built-in font.
            cfg.SizePixels = size;
            f = io.Fonts->AddFontDefault(&cfg);
        }
        fonts_.emplace_back(size, f);
    }
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        error = "Dear ImGui could not set up its OpenGL 3 renderer";
        return false;
    }
    backendReady_ = true;
    return true;
}

ImFont* InterfaceRenderer::fontFor(float pixelSize) const {
    for (auto& [size, font] : fonts_)
        if (size >= pixelSize) return font;
    return fonts_.empty() ? nullptr : fonts_.back().second;
}

void InterfaceRenderer::draw(World& world, int width, int height) {
    (void)world;
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(float(width), float(height));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    io.DeltaTime = 1.0f / 60.0f;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace fps
