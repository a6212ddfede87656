// The link dialog's picture: a dim veil over the game, a dark panel, the address in light text and
// two plain buttons. Colours keep the text well above the readable contrast on the panel.
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include "engine/render/InterfaceRenderer.h"
#include "engine/render/LinkDialog.h"

namespace fps {
namespace {

ImU32 rgba(int r, int g, int b, int a = 255) { return IM_COL32(r, g, b, a); }

// Measures without wrapping, then shares the spare room equally: text 100 wide in a box of 180
// starts 40 in. Measuring stops at the box's width, so longer text starts near the left edge
// rather than outside it.
void centredText(ImDrawList& dl, ImFont* font, float px, const ScreenRect& r, ImU32 colour, const char* text) {
    ImVec2 size = font->CalcTextSizeA(px, r.width, 0.0f, text);
    dl.AddText(font, px, ImVec2(r.x + (r.width - size.x) * 0.5f, r.y + (r.height - size.y) * 0.5f), colour, text);
}

void button(ImDrawList& dl, ImFont* font, float px, const ScreenRect& r, float scale, const char* text) {
    dl.AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height), rgba(236, 236, 236), 6 * scale);
    dl.AddRect(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height), rgba(140, 140, 148), 6 * scale, 0, scale);
    centredText(dl, font, px, r, rgba(24, 24, 28), text);
}

}  // namespace

// Runs a whole ImGui frame from NewFrame() to Render(), so it must be called after init() and
// outside any other frame on this context. The early return comes before the frame starts, so none
// is left open.
void InterfaceRenderer::drawLinkDialog(const LinkDialog& dialog, int width, int height) {
    if (!dialog.isOpen() || width <= 0 || height <= 0) return;
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // NewFrame() reads these values, so they are set first. A framebuffer scale of 1 makes ImGui
    // units equal the pixels layout() works in.
    io.DisplaySize = ImVec2(float(width), float(height));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    io.DeltaTime = 1.0f / 60.0f;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();

    // This list needs no ImGui window. Shapes paint in call order, so the veil and panel precede
    // the text and buttons.
    ImDrawList& dl = *ImGui::GetForegroundDrawList();
    LinkDialog::Layout l = LinkDialog::layout(float(width), float(height));
    const float s = l.scale;
    dl.AddRectFilled(ImVec2(0, 0), ImVec2(float(width), float(height)), rgba(0, 0, 0, 150));
    const ScreenRect& p = l.panel;
    dl.AddRectFilled(ImVec2(p.x, p.y), ImVec2(p.x + p.width, p.y + p.height), rgba(30, 33, 40, 250), 10 * s);
    dl.AddRect(ImVec2(p.x, p.y), ImVec2(p.x + p.width, p.y + p.height), rgba(120, 126, 140), 10 * s, 0, 1.5f * s);

    float titlePx = LinkDialog::kTitlePx * s, textPx = LinkDialog::kTextPx * s;
    ImFont* title = fonts_.forSize(titlePx);
    ImFont* text = fonts_.forSize(textPx);
    dl.AddText(title, titlePx, ImVec2(l.title.x, l.title.y), rgba(255, 255, 255), "No browser could open this link");
    const ScreenRect& a = l.address;
    dl.AddRectFilled(ImVec2(a.x, a.y), ImVec2(a.x + a.width, a.y + a.height), rgba(12, 14, 18), 4 * s);
    float pad = 8 * s;
    // At scale 1 the text wraps at 556 pixels and the box is 56 high with 8 of padding above, so
    // two lines of 20 fit and the rest of a long address is cut off.
    dl.PushClipRect(ImVec2(a.x, a.y), ImVec2(a.x + a.width, a.y + a.height), true);
    dl.AddText(text, textPx, ImVec2(a.x + pad, a.y + pad), rgba(150, 205, 255), dialog.url().c_str(), nullptr,
               a.width - 2 * pad);
    // The buttons lie below the address box, so they would be clipped away if this came after
    // them.
    dl.PopClipRect();
    button(dl, text, textPx, l.copyButton, s, dialog.copied() ? "Copied" : "Copy address");
    button(dl, text, textPx, l.closeButton, s, "Close");

    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace fps
