// Renders the program's icon from its SVG at the sizes a desktop's icon theme
// looks for: vaultrex_icon ICON.svg OUTDIR writes OUTDIR/NxN/apps/NAME.png.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: vaultrex_icon ICON.svg OUTDIR NAME\n");
    return 2;
  }
  // Built on machines with no display: nothing here needs one.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QSvgRenderer svg{QString::fromLocal8Bit(argv[1])};
  if (!svg.isValid()) {
    std::fprintf(stderr, "vaultrex_icon: cannot read %s\n", argv[1]);
    return 1;
  }
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p, QRectF(0, 0, size, size));
    p.end();
    const auto dir = std::filesystem::path(argv[2]) /
                     (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::filesystem::create_directories(dir);
    const auto file = dir / (std::string(argv[3]) + ".png");
    if (!image.save(QString::fromStdString(file.string()))) {
      std::fprintf(stderr, "vaultrex_icon: cannot write %s\n", file.string().c_str());
      return 1;
    }
  }
  return 0;
}
