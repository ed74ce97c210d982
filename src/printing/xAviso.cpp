/*
 * Shows the current patient's clinical note in a modal dialog with a single button. The text box
 * is bound to the OBSERVACAOMED column, while MostraSeNovo decides whether to show the dialog and
 * fills in the name just before it opens.
 */
#include "printing/xAviso.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/Modal.h"

TAviso::TAviso(TDados& dados, QWidget* dono) : QDialog(dono), dados_(dados)
{
    setObjectName(QStringLiteral("Aviso"));
    setWindowTitle(QStringLiteral("Aviso Importante"));
    auto* l = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("A v i s o   I m p o r t a n t e"), this);
    titulo->setAlignment(Qt::AlignCenter);
    l->addWidget(titulo);
    NomePaciente = new QLabel(this);
    NomePaciente->setObjectName(QStringLiteral("NomePaciente"));
    NomePaciente->setAlignment(Qt::AlignCenter);
    l->addWidget(NomePaciente);
    Observacao = new ui::DBRichEdit(dados.xPaciente, QStringLiteral("OBSERVACAOMED"), this);
    Observacao->setObjectName(QStringLiteral("Observacao"));
    Observacao->setDataReadOnly(true);
    l->addWidget(Observacao, 1);
    Ciente = new QPushButton(QStringLiteral("Ciente"), this);
    Ciente->setObjectName(QStringLiteral("Ciente"));
    l->addWidget(Ciente, 0, Qt::AlignCenter);
    connect(Ciente, &QPushButton::clicked, this, &QDialog::accept);
}

bool TAviso::MostraSeNovo()
{
    db::DataSet* pac = dados_.Paciente;
    if (!pac || !pac->active() || pac->isEmpty())
        return false;
    const QString codigo = pac->field(QStringLiteral("CODIGOPAC")).asString();
    const db::Field* nota = pac->findField(QStringLiteral("OBSERVACAOMED"));
    // The tooltip holds only the last warned code. Opening A, B, then A again warns about A twice
    // if both have notes; if B has none, the code of A stays and A is not repeated.
    if (!nota || nota->asString().trimmed().isEmpty() || toolTip() == codigo)
        return false;
    // Stored before the dialog runs, so the patient counts as warned however the dialog is closed.
    setToolTip(codigo);
    NomePaciente->setText(pac->field(QStringLiteral("A_NOME")).asString());
    ui::Modal::exec(*this);
    return true;
}
