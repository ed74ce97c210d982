// Services of the main window that belong to no desk: which table and field lie behind the
// control being edited in the first desk (Ctrl+Alt+I), the trace line of code auditing,
// freeing a component of the questionnaire sheet, and JPEG pictures for the grids.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/Dialogs.h"
#include "data/xFichaQuestionario.h"
#include "workstation/xPrincipal.h"

// Finds the field behind the focused control in three steps: bring the focus to the data control
// itself, read field and dataset according to the kind of control, then show the text. It leaves
// silently when one of these is not found.
void TPrincipal::Action1Execute()
{
    // Creation order makes the first entry the oldest window still open, whichever one is active
    // or on top.
    const QList<QMdiSubWindow*> janelas = AreaMDI->subWindowList(QMdiArea::CreationOrder);
    if (janelas.isEmpty())
        return;
    QMdiSubWindow* mesa = janelas.first();
    QWidget* foco = QApplication::focusWidget();
    // Focus in another window, or on the window frame itself, is ignored.
    if (!foco || !mesa->isAncestorOf(foco))
        return;
    // The focus sits on an option of a radio group, or on the edit line of a combo box.
    if (foco->parentWidget() &&
        (qobject_cast<ui::DBRadioGroup*>(foco->parentWidget()) || qobject_cast<ui::DBComboBox*>(foco->parentWidget())))
        foco = foco->parentWidget();

    // Stays null for a control of a kind not handled below, which the test before the message
    // catches.
    db::Field* campo = nullptr;
    QString tabela, chave, lista;
    // In a grid the answer is the field of the selected column. The name shown as the table is the
    // dataset's object name, here and in the other branch.
    if (auto* grade = qobject_cast<ui::DBGrid*>(foco)) {
        campo = grade->selectedField();
        tabela = grade->dataSet() ? grade->dataSet()->objectName() : QString();
    } else if (qobject_cast<ui::DBEdit*>(foco) || qobject_cast<ui::DBComboBox*>(foco) ||
               qobject_cast<ui::DBLookupComboBox*>(foco) || qobject_cast<ui::DBMemo*>(foco) ||
               qobject_cast<ui::DBRadioGroup*>(foco)) {
        // The data interface is reached from the plain widget pointer, which needs dynamic_cast; a
        // control without a field or dataset leaves campo null or tabela empty.
        auto* controle = dynamic_cast<ui::DataControl*>(foco);
        campo = controle ? controle->field() : nullptr;
        tabela = controle && controle->dataSet() ? controle->dataSet()->objectName() : QString();
        // A lookup control also tells where its value comes from. Without a list source, lista
        // stays empty and the message names no table there.
        if (auto* busca = qobject_cast<ui::DBLookupComboBox*>(foco)) {
            chave = busca->keyField();
            if (busca->listSource() && busca->listSource()->dataSet())
                lista = busca->listSource()->dataSet()->objectName();
        }
    }
    if (!campo || tabela.isEmpty())
        return;
    // For field Nome of dataset Pacientes the lines read "NOME DO CAMPO:NOME", "Tabela:PACIENTES"
    // and then whether the field is required.
    QString texto = QStringLiteral("INFORMAÇÕES SOBRE O CAMPO\r\r") +
                    (QStringLiteral("Nome do Campo:") + campo->fieldName()).toUpper() + QStringLiteral("\r") +
                    QStringLiteral("Tabela:") + tabela.toUpper() + QStringLiteral("\r") +
                    (campo->required ? QStringLiteral("Campo Obrigatório") : QStringLiteral("Campo não Obrigatório")).toUpper();
    if (qobject_cast<ui::DBLookupComboBox*>(foco))
        texto += QStringLiteral("\r\r") + (QStringLiteral("O valor do campo acima vem do campo ") + chave).toUpper() +
                 QStringLiteral("\r") + (QStringLiteral("que esta na Tabela ") + lista).toUpper();
    ui::Dialogs::information(texto);
}

// The text reaches the label only while AuditoriaCodigo is on; otherwise the call changes nothing.
// ConfiguraPerfil shows its progress in the same label.
void TPrincipal::MostraAuditoriaCodigo(const QString& texto)
{
    if (AuditoriaCodigo)
        w_Arquivos->setText(texto);
}

void TPrincipal::FreeComponentebyName(const QString& szName)
{
    FichaQuestionario* ficha = FichaProntuario().Instancia ? FichaProntuario().Instancia() : nullptr;
    if (!ficha)
        return;
    // The search goes through all levels below the form, so a control nested in a panel is found
    // too. An unknown name ends the call quietly.
    QObject* componente = ficha->Formulario()->findChild<QObject*>(szName);
    if (!componente)
        return;
    try {
        // Deleting a QObject also deletes its children and takes it off its parent's list, so the
        // form will not delete it again. Pointers kept elsewhere to it or its children become
        // invalid.
        delete componente;
    } catch (...) {
        ui::Dialogs::error(QStringLiteral("Não foi possivel excluir objeto da memoria"));
    }
}

// Bytes that cannot be decoded, an empty array included, give a null pixmap instead of an error.
QPixmap TPrincipal::JpegParaBitmap(const QByteArray& jpeg)
{
    QImage imagem;
    if (!imagem.loadFromData(jpeg, "JPEG"))
        return {};
    return QPixmap::fromImage(imagem);
}
