// The baseline: an empty Qt Widgets window of the client's size that prints
// "velarin-paint EmptyWindow <ms since the epoch>" on its first paint, then keeps running.
// With --share-gl it first sets Qt::AA_ShareOpenGLContexts as the lecture helper does for its
// web view, which makes QApplication create an OpenGL context at once; that row shows the cost.
#include <QApplication>
#include <QDateTime>
#include <QWidget>
#include <cstdio>

namespace {

class EmptyWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_marked)
            return;
        m_marked = true;
        std::printf("velarin-paint EmptyWindow %lld\n",
                    static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
        std::fflush(stdout);
    }

private:
    bool m_marked = false;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--share-gl") == 0)
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    EmptyWindow window;
    window.resize(1024, 720);
    window.show();
    return QApplication::exec();
}
