#include "common/titleOnly.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>

// Qt's flags for a title without buttons send only the Motif functions, which several
// window managers do not read for the buttons: the decorations are sent as well.
void askForTitleOnly(QWidget *w)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c)
        return;
    static const char name[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    if (!atom)
        return;
    enum : std::uint32_t {
        kFunctions = 1u << 0,
        kDecorations = 1u << 1,
        kFuncMove = 1u << 2,
        kDecorBorder = 1u << 1,
        kDecorTitle = 1u << 3,
    };
    // flags, functions, decorations, input mode, status: moved only (the size is fixed,
    // and a close is refused anyway), a border and a title
    const std::uint32_t hints[5] = {kFunctions | kDecorations, kFuncMove,
                                    kDecorBorder | kDecorTitle, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(w->winId()), atom->atom, atom->atom,
                        32, 5, hints);
    xcb_flush(c);
    free(atom);
}
