// The file dialog as the studio shows it, whatever the environment's locale (the tests
// run under LC_ALL=C): the toolkit's texts, sizes, types and dates in Simplified Chinese,
// and detail columns as wide as their contents.

#include "platform/app/GuiApplication.h"
#include "platform/owl/FileDialogLook.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeView>

#include <cstdlib>

namespace {

// Finds the row whose first column shows the name and returns the text in the wanted column. An
// absent name gives "(missing)", which is not empty, so a caller waiting for a cell to fill must
// also check that the row exists.
QString cell(QAbstractItemModel* model, const QModelIndex& parent, const QString& name, int column)
{
    for (int row = 0; row < model->rowCount(parent); ++row)
        if (model->index(row, 0, parent).data().toString() == name)
            return model->index(row, column, parent).data().toString();
    return QStringLiteral("(missing)");
}

TEST(FileDialogLook, ShowsChineseTextsAndColumnsThatFitTheirContents)
{
    ASSERT_TRUE(ensureWidgetApplication());
    // With the environment fixed to C, the Chinese locale checked next cannot have come from the
    // environment.
    ASSERT_STREQ(std::getenv("LC_ALL"), "C") << "run as the test list runs it";
    EXPECT_EQ(QLocale().name(), QStringLiteral("zh_CN"));

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("pictures")));
    QFile file(folder.filePath(QStringLiteral("design.tvd")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(949248, 'x')); // 927 KB
    file.close();

    QFileDialog dialog(nullptr, QStringLiteral("打开"), folder.path());
    prepareFileDialog(dialog);
    dialog.resize(600, 400);
    dialog.show();
    // The view is found by the object name that Qt's own widget dialog gives it; a native dialog
    // would have no such child.
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(details, nullptr);
    QAbstractItemModel* model = details->model();
    QElapsedTimer waited;
    waited.start();
    // The model fills in while events are processed. Fewer than two rows means that the file or
    // the folder is still absent, and an empty size cell means that the file's details have not
    // arrived. The root index is asked for again each time round, and the time limit turns a stall
    // into a failure.
    while (cell(model, details->rootIndex(), QStringLiteral("design.tvd"), 1).isEmpty() || model->rowCount(details->rootIndex()) < 2) {
        ASSERT_LT(waited.elapsed(), 5000) << "the folder never loaded";
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    const QModelIndex root = details->rootIndex();

    std::vector<QString> headings;
    for (int column = 0; column < 4; ++column)
        headings.push_back(model->headerData(column, Qt::Horizontal).toString());
    EXPECT_EQ(headings, (std::vector<QString>{QStringLiteral("名称"), QStringLiteral("体积"), QStringLiteral("类型"),
                                              QStringLiteral("修改日期")}));
    EXPECT_EQ(cell(model, root, QStringLiteral("pictures"), 2), QStringLiteral("文件夹"));
    // 949248 / 1024 is exactly 927, so the expected text does not depend on rounding.
    EXPECT_EQ(cell(model, root, QStringLiteral("design.tvd"), 1), QStringLiteral("927 KB"));
    // Three Latin letters in a row catch English month and day names such as "Jan" or "Mon" in the
    // date column.
    const QRegularExpression latinWord(QStringLiteral("[A-Za-z]{3,}"));
    for (const QString& name : {QStringLiteral("pictures"), QStringLiteral("design.tvd")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(cell(model, root, name, 3).contains(latinWord)) << cell(model, root, name, 3).toStdString();
        EXPECT_FALSE(cell(model, root, name, 2).contains(QStringLiteral("unknown"), Qt::CaseInsensitive));
    }
    // Gives pending events one more turn before the column widths are measured.
    QCoreApplication::processEvents();
    // Starts after the name column, which has no width check here. The comparison is strict, so a
    // column exactly as wide as its text fails.
    for (int column = 1; column < 4; ++column)
        for (const QString& name : {QStringLiteral("pictures"), QStringLiteral("design.tvd")})
            EXPECT_GT(details->header()->sectionSize(column),
                      details->fontMetrics().horizontalAdvance(cell(model, root, name, column)))
                << column << " " << name.toStdString();
}

} // namespace
