// The baseline of the start-up benchmark (bench/startup/StartupBench.sh): a bare Qt main window with the studio's three
// panes (a quarter of the height across the top, 23 % of the width at the left below),
// maximised.

#include <QApplication>
#include <QMainWindow>
#include <QSplitter>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Bare");
    auto* rows = new QSplitter(Qt::Vertical);
    rows->setHandleWidth(3);
    auto* below = new QSplitter(Qt::Horizontal);
    below->setHandleWidth(3);
    rows->addWidget(new QWidget);
    rows->addWidget(below);
    below->addWidget(new QWidget);
    below->addWidget(new QWidget);
    rows->setSizes({25, 75});
    below->setSizes({23, 77});
    window.setCentralWidget(rows);
    window.showMaximized();
    return application.exec();
}
