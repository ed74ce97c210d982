/*
 * Checks that the row is open and named, then sets up the caller's dialog afresh and runs it
 * modally; the mode and filters set here stay on that dialog afterwards. Only the first selected
 * file is returned.
 */
#include "support/images/xEscolheArquivoDocumento.h"

#include <QFileDialog>

#include "platform/db/DataSet.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"

QString EscolheArquivoDocumento(db::DataSet& imag, QFileDialog& od, const QStringList& filtros)
{
    if (!imag.active() || imag.field(QStringLiteral("NOME")).asString().isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Descreva Primeiro o documento"));
        return {};
    }
    od.setFileMode(QFileDialog::ExistingFile);
    od.setAcceptMode(QFileDialog::AcceptOpen);
    od.setNameFilters(filtros);
    if (ui::Modal::exec(od) != QDialog::Accepted || od.selectedFiles().isEmpty())
        return {};
    return od.selectedFiles().constFirst();
}
