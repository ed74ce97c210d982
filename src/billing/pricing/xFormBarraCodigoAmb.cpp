/*
 * Turns scanned ten-character codes into a list of catalogue procedures. Each change of the input
 * field, and leaving it, leads to procura, which splits the code, looks it up in the price table
 * of the current plan and adds a fixed-width line to the memo. The field is then emptied for the
 * next scan. Accepting the dialog posts nothing itself: the caller takes the lines from Linhas,
 * and must do so before the dialog is shown again, because showing it clears the memo.
 */
#include "billing/pricing/xFormBarraCodigoAmb.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "billing/xSaidaDoCampo.h"
#include "data/xDataSetFatura.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"

namespace {
// Must stay equal to the two pieces procura cuts from the code: 2 characters of group plus 8 of
// code.
constexpr int kTamanhoCodigo = 10;
}

TFormBarraCodigoAmb::TFormBarraCodigoAmb(TDados& dados, QWidget* dono) : QDialog(dono), dados_(dados)
{
    setObjectName(QStringLiteral("FormBarraCodigoAmb"));
    setWindowTitle(QStringLiteral("Lançar procedimento por Código de Barra"));
    IBQServicos = DataSetFatura(dados, this, "IBQServicos",
                                {"SELECT FIRST 1 CODIGOSERV, GRUPOSUS, A_CODAMB, A_NOME FROM SERVICOS",
                                 "WHERE TABELA = :TABELA AND GRUPOSUS = :GRUPOSUS AND A_CODAMB = :CODAMB"});

    auto* l = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Código de Barra"), this));
    EditCodBarra = new QLineEdit(this);
    EditCodBarra->setObjectName(QStringLiteral("EditCodBarra"));
    EditCodBarra->installEventFilter(this);
    linha->addWidget(EditCodBarra, 1);
    l->addLayout(linha);
    MemoProc = new QPlainTextEdit(this);
    MemoProc->setObjectName(QStringLiteral("MemoProc"));
    MemoProc->setReadOnly(true);
    MemoProc->setFont(QFont(QStringLiteral("Liberation Mono")));
    l->addWidget(MemoProc, 1);
    auto* botoes = new QHBoxLayout;
    bbIncluir = new QPushButton(QStringLiteral("Incluir Itens"), this);
    bbIncluir->setObjectName(QStringLiteral("bbIncluir"));
    bbFechar = new QPushButton(QStringLiteral("Fechar"), this);
    bbFechar->setObjectName(QStringLiteral("bbFechar"));
    // Buttons in a QDialog are auto-default, so an Enter arriving in the input field would click
    // one and close the dialog in the middle of scanning. Both are switched off for that reason.
    bbIncluir->setAutoDefault(false);
    bbFechar->setAutoDefault(false);
    botoes->addWidget(bbIncluir);
    botoes->addWidget(bbFechar);
    l->addLayout(botoes);
    connect(EditCodBarra, &QLineEdit::textChanged, this, [this] { ui::guarded([this] { EditCodBarraChange(); }); });
    connect(bbIncluir, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbFechar, &QPushButton::clicked, this, [this] { bbFecharClick(); });
}

int TFormBarraCodigoAmb::ShowModalParts()
{
    return ui::Modal::exec(*this);
}

// An empty memo has to be handled apart: splitting an empty text would give a list with one empty
// line instead of no lines.
QStringList TFormBarraCodigoAmb::Linhas() const
{
    const QString texto = MemoProc->toPlainText();
    return texto.isEmpty() ? QStringList() : texto.split(QLatin1Char('\n'));
}

void TFormBarraCodigoAmb::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

// Watches the input field for loss of focus without a subclass of QLineEdit. The event is still
// passed to the base class, so the field handles it as usual.
bool TFormBarraCodigoAmb::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EditCodBarra && event->type() == QEvent::FocusOut && SaiuDoCampo(*static_cast<QFocusEvent*>(event)))
        ui::guarded([this] { EditCodBarraExit(); });
    return QDialog::eventFilter(watched, event);
}

void TFormBarraCodigoAmb::FormActivate()
{
    MemoProc->clear();
    EditCodBarra->setFocus();
}

// Searches as soon as the tenth character arrives, without waiting for Enter. The clear() at the
// end of procura triggers this method again, with length 0, which the test ignores.
void TFormBarraCodigoAmb::EditCodBarraChange()
{
    if (EditCodBarra->text().size() == kTamanhoCodigo)
        procura();
}

void TFormBarraCodigoAmb::EditCodBarraExit()
{
    procura();
}

void TFormBarraCodigoAmb::bbFecharClick()
{
    reject();
}

// Group "03" with code "01010072" gives "0301010072"; without a group the result is "01010072".
QString TFormBarraCodigoAmb::CodigoProcedimento(const QString& grupoSus, const QString& codAmb)
{
    if (codAmb.isEmpty())
        return {};
    return grupoSus.isEmpty() ? codAmb : grupoSus + codAmb;
}

// Columns have fixed positions: the key takes 10 digits with leading zeros, the code starts at
// offset 13 and the name at offset 26, 66 characters in all. Key 123 is written as "0000000123".
// Longer codes and names are cut, so that the following column never shifts.
QString TFormBarraCodigoAmb::LinhaProcedimento(int codigoServ, const QString& codigoProcedimento, const QString& nome)
{
    return QStringLiteral("%1").arg(codigoServ, 10, 10, QLatin1Char('0')) + QStringLiteral(" - ")
           + codigoProcedimento.leftJustified(10, QLatin1Char(' '), true) + QStringLiteral(" - ")
           + nome.left(40).leftJustified(40, QLatin1Char(' '));
}

void TFormBarraCodigoAmb::procura()
{
    db::DataSet& plano = *dados_.Convenio;
    const db::Field& cbhpm = plano.field(QStringLiteral("TABCBHPM"));
    // The plan's TABCBHPM decides the table, and TABHON is used when it is null. TabelaProc is set
    // before the length test, so it is refreshed even when the code is incomplete.
    TabelaProc = cbhpm.isNull() ? plano.field(QStringLiteral("TABHON")).asInteger() : cbhpm.asInteger();
    const QString codigo = EditCodBarra->text();
    if (codigo.size() != kTamanhoCodigo)
        return;
    IBQServicos->close();
    IBQServicos->param(QStringLiteral("TABELA")).setValue(TabelaProc);
    // "0301010072" is searched as group "03" and code "01010072". When nothing is found the text
    // stays in the field and the memo is unchanged.
    IBQServicos->param(QStringLiteral("GRUPOSUS")).setValue(codigo.left(2));
    IBQServicos->param(QStringLiteral("CODAMB")).setValue(codigo.mid(2, 8));
    IBQServicos->open();
    if (IBQServicos->isEmpty())
        return;
    // Overwritten by each procedure found, so it holds the last one; the full set is in the memo.
    codigoServ_ = IBQServicos->field(QStringLiteral("CODIGOSERV")).value();
    MemoProc->appendPlainText(LinhaProcedimento(
        codigoServ_.toInt(),
        CodigoProcedimento(IBQServicos->field(QStringLiteral("GRUPOSUS")).asString().trimmed(),
                           IBQServicos->field(QStringLiteral("A_CODAMB")).asString().trimmed()),
        IBQServicos->field(QStringLiteral("A_NOME")).asString()));
    EditCodBarra->clear();
    EditCodBarra->setFocus();
}
