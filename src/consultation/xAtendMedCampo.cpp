/*
 * Builds a small non-modal dialog that edits one field of a dataset through a memo tied to the
 * form's own data source. That source starts with no dataset and the memo gets no field name here,
 * so the opener has to bind both before the window is of use. Confirming moves the text into the
 * record and posts it, cancelling drops the pending edit, and both then close the window.
 */
#include "consultation/xAtendMedCampo.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/xRotinasGrade.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/ExceptionGuard.h"

TAtendMedCampo::TAtendMedCampo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AtendMedCampo"));
    setWindowTitle(QStringLiteral("Atendimento Médico"));
    setModal(false);
    DataSource = new db::DataSource(nullptr, this);
    DataSource->setObjectName(QStringLiteral("DataSource"));
    auto* raiz = new QVBoxLayout(this);
    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAlignment(Qt::AlignCenter);
    raiz->addWidget(Panel1);
    GroupBox1 = new QGroupBox(QStringLiteral(" Campo "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* campo = new QVBoxLayout(GroupBox1);
    DbMemo1 = new ui::DBRichEdit(GroupBox1);
    DbMemo1->setObjectName(QStringLiteral("DbMemo1"));
    DbMemo1->setDataSource(DataSource);
    campo->addWidget(DbMemo1);
    raiz->addWidget(GroupBox1, 1);
    auto* botoes = new QHBoxLayout;
    Confirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    Confirmar->setObjectName(QStringLiteral("Confirmar"));
    NaoConfirmar = new QPushButton(QStringLiteral("Cancelar"), this);
    NaoConfirmar->setObjectName(QStringLiteral("NaoConfirmar"));
    botoes->addStretch();
    botoes->addWidget(Confirmar);
    botoes->addWidget(NaoConfirmar);
    raiz->addLayout(botoes);
    ui::connect(Confirmar, &QPushButton::clicked, this, [this] { ConfirmarClick(); });
    ui::connect(NaoConfirmar, &QPushButton::clicked, this, [this] { NaoConfirmarClick(); });
    resize(640, 420);
    // Has to come last: it sets icons on the two buttons made above.
    FormCreate();
}

void TAtendMedCampo::FormCreate()
{
    const QDir figuras(PastaFiguras());
    for (auto [botao, arquivo] : {std::pair{Confirmar, "gravar.bmp"}, std::pair{NaoConfirmar, "cancelar.bmp"}}) {
        const QString caminho = figuras.filePath(QString::fromLatin1(arquivo));
        // A missing picture is no error; the button then shows its text alone.
        if (QFile::exists(caminho))
            botao->setIcon(QIcon(caminho));
    }
}

void TAtendMedCampo::ConfirmarClick()
{
    if (db::DataSet* ds = DataSource->dataSet()) {
        // Only a record at rest is put into edit; one already being edited or inserted keeps its
        // pending values.
        if (ds->state() == db::State::Browse)
            ds->edit();
        // The memo's text has to reach the field before the post, or the last typing would not be
        // stored. An exception from either call skips the close, so the window stays open.
        DbMemo1->updateRecord();
        ds->post();
    }
    close();
}

void TAtendMedCampo::NaoConfirmarClick()
{
    // There is something to cancel only in an open dataset that has left Browse; with no dataset
    // bound the window just closes.
    if (db::DataSet* ds = DataSource->dataSet(); ds && ds->state() != db::State::Browse && ds->active())
        ds->cancel();
    close();
}
