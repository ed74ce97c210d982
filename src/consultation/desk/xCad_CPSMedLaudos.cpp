// The "Laudos" page of the exams: the patient's exams and reports with their state and
// the laboratory's values, the search by exam name and the report's page on the
// installation's report server.
#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "consultation/desk/xCad_CPSMed_p.h"
#include "core/xRotinasTexto.h"
#include "data/xEnderecoWebLaudos.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// Position, counted from 0, of the line in LAUDOSLAB's statement that holds the whole WHERE
// clause. wPesqExameChange replaces that line entirely, so the clause has to stay alone on it.
constexpr int kLinhaCondicaoLaudos = 5;

}  // namespace WS_UNIDADE
}  // namespace

// Builds the page's widgets in code and needs LAUDOSLAB and xLAUDOSLAB to exist already. It is
// meant to run once, as each run would add another search row and grid.
void TCad_CPSMed::ligaLaudos()
{
    if (!d_->TabSheet24)
        return;
    // A QWidget accepts one layout, so a layout already on the page is reused instead of replaced.
    QLayout* l = d_->TabSheet24->layout() ? d_->TabSheet24->layout() : new QVBoxLayout(d_->TabSheet24);
    auto* pesquisa = new QHBoxLayout;
    d_->wPesqExame = new QLineEdit(d_->TabSheet24);
    d_->wPesqExame->setObjectName(QStringLiteral("wPesqExame"));
    d_->wPesqExame->setPlaceholderText(QStringLiteral("Pesquisa"));
    d_->SpeedButton58 = new QPushButton(QStringLiteral("Exibir laudo"), d_->TabSheet24);
    d_->SpeedButton58->setObjectName(QStringLiteral("SpeedButton58"));
    pesquisa->addWidget(d_->wPesqExame, 1);
    pesquisa->addWidget(d_->SpeedButton58);
    if (auto* caixa = qobject_cast<QBoxLayout*>(l))
        caixa->addLayout(pesquisa);
    // textEdited fires for typing and not for setText, so the upper-casing below does not run this
    // handler again.
    ui::connect(d_->wPesqExame, &QLineEdit::textEdited, this, [this](const QString& t) {
        // The box is upper case.
        if (t != t.toUpper()) {
            // setText moves the cursor to the end; restoring the position lets the user go on
            // typing in the middle of a word.
            const int pos = d_->wPesqExame->cursorPosition();
            d_->wPesqExame->setText(t.toUpper());
            d_->wPesqExame->setCursorPosition(pos);
        }
        wPesqExameChange();
    });
    ui::connect(d_->SpeedButton58, &QPushButton::clicked, this, &TCad_CPSMed::SpeedButton58Click);

    d_->GridLaudos = new ui::DBGrid(d_->xLAUDOSLAB, d_->TabSheet24);
    d_->GridLaudos->setObjectName(QStringLiteral("GridLaudos"));
    d_->GridLaudos->setGridReadOnly(true);
    const std::pair<const char*, const char*> colunas[] = {
        {"DEPENDENCIA", "Local"},      {"CODIGOCPS2", "Atendimento"},       {"DATA", "Data"},
        {"HORA", "Hora"},              {"CODIGOAMB", "Código"},             {"NOMEPROCEDIMENTO", "Procedimento"},
        {"NOMEPROFISSIONAL", "Profissional"}, {"LAB", "MnM"},               {"NomeStatus", "Status"},
        {"RESULTADO", "Resultado"},    {"ASSINATURA1", "Assinado"},         {"TEXTOCRITICO", "Observação"}};
    for (const auto& [campo, titulo] : colunas)
        d_->GridLaudos->addColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    l->addWidget(d_->GridLaudos);
    // The item's day and its time of day, each on its own.
    d_->LAUDOSLAB->afterOpen = [](db::DataSet& ds) {
        ds.field(QStringLiteral("DATA")).displayFormat = QStringLiteral("dd/mm/yyyy");
        ds.field(QStringLiteral("HORA")).displayFormat = QStringLiteral("hh:nn");
    };
}

// Runs at each edit of the box: closes the list, rewrites its condition and reopens it. An empty
// box drops the name condition. CODIGOPAC is not assigned here, so its value has to come from
// elsewhere.
void TCad_CPSMed::wPesqExameChange()
{
    namespace d = WS_UNIDADE;
    d_->LAUDOSLAB->close();
    const QString texto = d_->wPesqExame->text();
    QString condicao = QStringLiteral("WHERE CPS1.CODIGOPAC = :CODIGOPAC AND (SERVICOS.A_TIPO = 'E')");
    // Once a search was typed the list keeps the laboratory exams only.
    if (!texto.isEmpty())
        condicao += QStringLiteral(" AND SERVICOS.A_NOME LIKE :NOMEEXAME ESCAPE '\\'");
    // The line is written before the parameter is set, because NOMEEXAME is part of the statement
    // only when a text was typed.
    d_->LAUDOSLAB->sql().setLine(d::kLinhaCondicaoLaudos, condicao);
    if (!texto.isEmpty())
        d_->LAUDOSLAB->param(QStringLiteral("NOMEEXAME")).setValue(PadraoLikeContem(texto));
    d_->LAUDOSLAB->open();
}

void TCad_CPSMed::SpeedButton58Click()
{
    const QString base = EnderecoBaseLaudos();
    db::DataSet& l = *d_->LAUDOSLAB;
    // The order matters: the row is read only after the list is known to be open and not empty. A
    // true result from AbreLaudoDeImagemDaLista ends the click, so the address below is opened
    // only for the remaining rows.
    if (base.isEmpty() || !l.active() || l.isEmpty() || AbreLaudoDeImagemDaLista(l, base))
        return;
    // A laboratory report opens whatever its state.
    AbreEnderecoLaudo(EnderecoLaudo(base, l.field(QStringLiteral("A_TIPO")).asString(),
                                    l.field(QStringLiteral("CODIGOCPS2")).asLargeInt(), l.field(QStringLiteral("DATA")).asDate(),
                                    std::nullopt));
}
