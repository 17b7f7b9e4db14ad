/*
 * Switches a QFileDialog to the toolkit's widget version and rewrites the text of its size, type
 * and date columns. prepareFileDialog installs ChineseColumns as a proxy over the dialog's file
 * model; the proxy asks that model for raw values and formats them with the default QLocale.
 */
#include "platform/owl/FileDialogLook.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>

namespace {

// Must match the column order of QFileSystemModel, whose column numbers data compares with these.
enum Column { NameColumn, SizeColumn, TypeColumn, DateColumn };

// Divides by 1024 per unit and shows fewer decimals as the value grows: 1536 bytes give 1.50 KB,
// 20480 give 20.0 KB. TB is the last unit, so larger values keep growing there.
QString sizeText(qint64 bytes)
{
    static const char* const units[] = {"KB", "MB", "GB", "TB"};
    if (bytes < 1024)
        return QLocale().toString(bytes) + QStringLiteral(" 字节");
    double value = double(bytes) / 1024;
    std::size_t unit = 0;
    for (; value >= 1024 && unit + 1 < std::size(units); ++unit)
        value /= 1024;
    return QLocale().toString(value, 'f', value < 10 ? 2 : value < 100 ? 1 : 0) + ' ' + QLatin1String(units[unit]);
}

// The sizes, the folder type and the dates in the Chinese locale: the toolkit's model
// writes them in the environment's locale, and its catalogue leaves the folder type English.
class ChineseColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || index.column() == NameColumn)
            return QIdentityProxyModel::data(index, role);
        // The file model understands its own indexes, not the proxy's.
        const QModelIndex source = mapToSource(index);
        if (index.column() == DateColumn)
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        if (files->isDir(source))
            return index.column() == TypeColumn ? QStringLiteral("文件夹") : QString();
        if (index.column() == SizeColumn)
            return sizeText(files->size(source));
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

void prepareFileDialog(QFileDialog& dialog)
{
    // Comes first because the tree view looked up below belongs to the widget dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new ChineseColumns(&dialog));
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = details->header();
        header->setStretchLastSection(false);
        // This overload sets all sections, so the name column's own mode has to follow it.
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    }
}
