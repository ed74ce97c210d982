// "Laudos Emitidos": the laboratory items of every attendance of the request's patient,
// searched by procedure name, and their report pages.
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "data/xEnderecoWebLaudos.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridColumn.h"
#include "support/exams/xCadNotaExame.h"

namespace {
namespace WS_UNIDADE {

constexpr int LinhaCondicao = 7;
// Used both as the first condition and as the start of the searching one, so AbreLaudos can
// compare the line in the statement with the text it wants.
const QString SoDoPaciente = QStringLiteral("WHERE C1.CODIGOPAC=:CODIGOPAC AND (S.A_TIPO='E')");

}  // namespace WS_UNIDADE
}  // namespace

// Needs TabLaudos, PageControl2 and Paginas2, so it can run only after CriaTela has made them. It
// leaves the dataset closed; TabLaudosShow opens it when the tab is chosen.
void TCad_NotaExame::CriaPaginaLaudos()
{
    using db::FieldKind;
    using db::FieldType;
    namespace x = WS_UNIDADE;
    Laudos = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura, this);
    Laudos->setObjectName(QStringLiteral("Laudos"));
    // The LEFT JOIN keeps items that have no report yet, with NUMLAUDO and ASSINATURA1 null, while
    // an item with two reports gives two rows. A null GRUPOSUS counts as '00', because joining
    // null to text would make the whole code null: null and '123' give '00123'.
    Laudos->sql().setLines({
        "SELECT DISTINCT I.INDICE, L.INDICE AS NUMLAUDO, I.DATA, I.HORA, L.ASSINATURA1, M.A_NOME AS NOMEPROFISSIONAL,",
        "S.A_NOME AS NOMEPROCEDIMENTO, S.LAB, S.A_TIPO, I.MATCOLETA, I.CREMEBSOL,",
        "COALESCE(I.GRUPOSUS, '00') || I.CODIGOAMB AS CODIGOAMB, COALESCE(I.DHE, 'N') AS DHE, I.ESPECIALIDADE,",
        "I.MATERIAL, I.MNM, I.CID, I.CODIGOCPS2, I.TEXTOCRITICO",
        "FROM CPS2 I INNER JOIN CPS1 C1 ON (C1.CODIGOCPS = I.CODIGOCPS2) INNER JOIN SERVICOS S ON (S.CODIGOSERV = I.CODIGOSERV)",
        "INNER JOIN MEDICOS M ON (M.A_MEDICOS = I.A_MEDICOS)",
        "LEFT JOIN CPSLAUDO2 L ON (L.CODIGOCPS2 = I.INDICE)",
        x::SoDoPaciente,
        "ORDER BY I.DATA DESC, I.CODIGOCPS2 DESC",
    });
    Laudos->addField(QStringLiteral("DATA"), FieldType::DateTime).displayFormat = QStringLiteral("dd/mm/yyyy");
    Laudos->addField(QStringLiteral("HORA"), FieldType::DateTime).displayFormat = QStringLiteral("hh:nn");
    // Shown as a column; this tab computes no result.
    Laudos->addField(QStringLiteral("RESULTADO"), FieldType::String, 200, FieldKind::Calculated);
    Laudos->onCalcFields = [](db::DataSet&) {};
    xLaudos = new db::DataSource(Laudos, this);

    auto* v = new QVBoxLayout(TabLaudos);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Pesquisa"), TabLaudos));
    PesquisaLaudos = new QLineEdit(TabLaudos);
    PesquisaLaudos->setObjectName(QStringLiteral("PesquisaLaudos"));
    topo->addWidget(PesquisaLaudos, 1);
    BotaoDicom = new QPushButton(QStringLiteral("Imagens DICOM"), TabLaudos);
    BotaoDicom->setToolTip(QStringLiteral("Mostra Slides referente ao assunto mostrado a abaixo"));
    BotaoDicom2007 = new QPushButton(QStringLiteral("Imagens DICOM 2007"), TabLaudos);
    // The image viewers are not part of this tab: the buttons stay, without an action.
    BotaoDicom->setEnabled(false);
    BotaoDicom2007->setEnabled(false);
    topo->addWidget(BotaoDicom);
    topo->addWidget(BotaoDicom2007);
    v->addLayout(topo);

    GradeLaudos = new ui::DBGrid(xLaudos, TabLaudos);
    GradeLaudos->setObjectName(QStringLiteral("GradeLaudos"));
    GradeLaudos->setEditingEnabled(false);
    GradeLaudos->setRowSelect(true);
    const struct {
        const char* campo;
        const char* titulo;
    } colunas[] = {{"CODIGOCPS2", "Atendimento"},       {"DATA", "Data"},
                   {"HORA", "Hora"},                    {"CODIGOAMB", "Codigo"},
                   {"NOMEPROCEDIMENTO", "Procedimento"}, {"NOMEPROFISSIONAL", "Profissional"},
                   {"LAB", "MnM"},                      {"ASSINATURA1", "Assinado"},
                   {"RESULTADO", "Resultado"},          {"TEXTOCRITICO", "Observação"}};
    // Field names are plain ASCII, but a title such as "Observação" is not, hence the UTF-8
    // conversion for titles only.
    for (const auto& c : colunas)
        GradeLaudos->addColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo)).readOnly = true;
    v->addWidget(GradeLaudos, 1);
    BotaoExibirLaudo = new QPushButton(QStringLiteral("Exibir laudo"), TabLaudos);
    BotaoExibirLaudo->setObjectName(QStringLiteral("BotaoExibirLaudo"));
    v->addWidget(BotaoExibirLaudo, 0, Qt::AlignLeft);

    // Setting the upper-case text fires textChanged again, and that nested call runs the search;
    // the outer one returns so that a key press searches once. The cursor is put back because
    // setText moves it to the end, which would disturb typing in the middle of a word.
    ui::connect(PesquisaLaudos, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = PesquisaLaudos->cursorPosition();
            PesquisaLaudos->setText(t.toUpper());
            PesquisaLaudos->setCursorPosition(pos);
            return;
        }
        PesquisaLaudosChange();
    });
    ui::connect(BotaoExibirLaudo, &QPushButton::clicked, this, [this] { ExibirLaudoClick(); });
    // CriaTela connected its own handler to this signal earlier and Qt calls slots in connection
    // order, so Paginas2 already shows the new page when it is tested here. Leaving the tab closes
    // the query.
    ui::connect(PageControl2, &QTabBar::currentChanged, this, [this](int) {
        if (Paginas2->currentWidget() == TabLaudos)
            TabLaudosShow();
        else
            Laudos->close();
    });
}

// The current request decides the attendance; codigocps_ stands in when the request dataset is
// closed or has no rows.
int TCad_NotaExame::AtendimentoDosLaudos() const
{
    return Exames1->active() && !Exames1->isEmpty() ? Exames1->field(QStringLiteral("CODIGOCPS")).asInteger()
                                                    : codigocps_;
}

// Moves the shared CPS1 dataset to the attendance and fixes its patient there, if the row is
// found. AbreLaudos does not rely on that position and reads the patient again by itself.
void TCad_NotaExame::TabLaudosShow()
{
    Dados->PosicionaNaChave(*Dados->CPS1, AtendimentoDosLaudos());
    if (Dados->CPS1->active() && !Dados->CPS1->isEmpty())
        Dados->FixaPaciente(Dados->CPS1->field(QStringLiteral("CODIGOPAC")).asString());
    AbreLaudos();
}

void TCad_NotaExame::AbreLaudos()
{
    namespace x = WS_UNIDADE;
    db::DataSet& l = *Laudos;
    l.close();
    const QString texto = PesquisaLaudos->text();
    const QString condicao = texto.isEmpty() ? x::SoDoPaciente : x::SoDoPaciente + QStringLiteral(" AND (S.A_NOME LIKE :PESQUISA)");
    // Between "HEMO" and "HEMOG" the condition stays the same and only the parameter changes, so
    // the line is rewritten only when the box goes from empty to filled or back.
    if (l.sql().line(x::LinhaCondicao) != condicao)
        l.sql().setLine(x::LinhaCondicao, condicao);
    // The request's own patient, read from its attendance: the main window may have picked
    // another patient since the tab was shown, and a search typed now is still this one's.
    const QVariant paciente = db::scalar(*Dados->conexoes().Fatura,
                                         QStringLiteral("SELECT CODIGOPAC FROM CPS1 WHERE CODIGOCPS = :C"),
                                         {{QStringLiteral("C"), AtendimentoDosLaudos()}}, Dados->conexoes().TransFatura);
    l.param(QStringLiteral("CODIGOPAC")).setValue(paciente.isNull() ? QVariant(0) : paciente);
    // The PESQUISA parameter exists only when the condition above was extended, so both tests on
    // the text must agree. "HEMO" becomes "%HEMO%" and matches anywhere in the procedure name.
    if (!texto.isEmpty())
        l.param(QStringLiteral("PESQUISA")).setValue(QLatin1Char('%') + texto + QLatin1Char('%'));
    l.open();
}

// Leaving the tab closed the dataset, so a change of the text while another page is in front must
// not open it again.
void TCad_NotaExame::PesquisaLaudosChange()
{
    if (Paginas2->currentWidget() == TabLaudos)
        AbreLaudos();
}

// The page is addressed by the attendance number in CODIGOCPS2 and the item's date, not by
// NUMLAUDO. Without a base address or a current row nothing is opened.
void TCad_NotaExame::ExibirLaudoClick()
{
    if (!BaseLaudosNoCampo(enderecoweblaudos))
        return;
    db::DataSet& l = *Laudos;
    if (!l.active() || l.isEmpty())
        return;
    AbreEnderecoLaudo(EnderecoLaudo(enderecoweblaudos, QStringLiteral("L"), l.field(QStringLiteral("CODIGOCPS2")).asLargeInt(),
                                    l.field(QStringLiteral("DATA")).asDate(), std::nullopt));
}
