// Loading of the state bitmaps and the one table of which of them are drawn white-transparent.
#include "bitmaps.h"

#include "density.h"
#include "pixmilllink.h"

#include <QBitmap>
#include <QPainter>

namespace {

TBitmapSource& Source() {
    static TBitmapSource source;
    return source;
}

QPixmap ReadResource(const QString& Name) {
    QPixmap pixmap;
    pixmap.load(QStringLiteral(":/tavrino/bitmaps/%1.png").arg(Name));
    return pixmap;
}

} // namespace

QString StateBitmapName(const QString& Element, const QString& State, int PixelsPerInch) {
    return Element + State + DensitySuffix(PixelsPerInch);
}

bool IsDrawnWhiteTransparent(const QString& Name) {
    // The drop arrow and the sort arrows sit on faces of changing colour; the rest carry their own background.
    return Name.startsWith(QLatin1String("DROP_")) || Name.startsWith(QLatin1String("ASC_")) ||
           Name.startsWith(QLatin1String("DESC_"));
}

QPixmap LoadBitmap(const QString& Name) {
    QPixmap pixmap = Source() ? Source()(Name) : ReadResource(Name);
    if (!pixmap.isNull() && IsDrawnWhiteTransparent(Name))
        pixmap.setMask(pixmap.createMaskFromColor(Qt::white, Qt::MaskInColor));
    return pixmap;
}

void SetBitmapSource(TBitmapSource NewSource) {
    Source() = std::move(NewSource);
}

void DrawSmoothScaled(QPainter& Painter, const QRect& Target, const QPixmap& Picture) {
    if (Picture.isNull() || Target.isEmpty())
        return;
    // The image library does the smooth scaling, as it does for every picture the program shows; before
    // it is bound (or if it refuses the picture) Qt's own smooth scaling stands in.
    if (PixMillBound()) {
        QImage image = Picture.toImage();
        if (const uint32_t handle = PixMill::PixMill_CreateFromHBITMAP(&image)) {
            PixMill::PixMill_Draw2(handle, &Painter, Target.x(), Target.y(), static_cast<uint32_t>(Target.width()),
                                   static_cast<uint32_t>(Target.height()), true);
            PixMill::PixMill_Destroy(handle);
            return;
        }
    }
    Painter.save();
    Painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    Painter.drawPixmap(Target, Picture);
    Painter.restore();
}
