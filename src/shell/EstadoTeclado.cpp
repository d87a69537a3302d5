#include "EstadoTeclado.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <dlfcn.h>

namespace {

#if QT_CONFIG(xcb)
// XkbGetIndicatorState of libX11, found at run time: the X11 platform has
// already loaded the library, and the program needs no X11 headers to build.
using LeIndicadores = int (*)(Display*, unsigned int, unsigned int*);

LeIndicadores funcaoIndicadores() {
    static LeIndicadores f = [] {
        void* lib = dlopen("libX11.so.6", RTLD_LAZY);
        return lib ? reinterpret_cast<LeIndicadores>(dlsym(lib, "XkbGetIndicatorState")) : nullptr;
    }();
    return f;
}
#endif

}  // namespace

std::optional<IndicadoresTeclado> LeIndicadoresTeclado() {
#if QT_CONFIG(xcb)
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app) return std::nullopt;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display()) return std::nullopt;
    LeIndicadores f = funcaoIndicadores();
    if (!f) return std::nullopt;
    constexpr unsigned int TecladoPrincipal = 0x0100;  // XkbUseCoreKbd
    unsigned int estado = 0;
    if (f(x11->display(), TecladoPrincipal, &estado) != 0) return std::nullopt;
    // The first two lights of the standard keyboard map are Caps Lock and Num Lock.
    return IndicadoresTeclado{(estado & 1u) != 0, (estado & 2u) != 0};
#else
    return std::nullopt;
#endif
}
