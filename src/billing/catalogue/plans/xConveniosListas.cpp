// The registry's printed lists of the plan: differentiated material and drug charging,
// restricted items, authorized products and the visits to the plan.
#include "billing/catalogue/plans/xConvenios.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "billing/catalogue/xComponentes.h"
#include "billing/catalogue/lists/xListaConvVisita.h"
#include "billing/catalogue/lists/xListaMatMedEspecial.h"
#include "billing/catalogue/lists/xListaMatMedRestricao.h"
#include "billing/catalogue/lists/xListaPlanosAut.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Label.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// The tab must have either a vertical layout, which is reused, or none at all, because Qt does not
// install a second layout on a widget that already has one.
QVBoxLayout* layoutDe(QWidget* w)
{
    auto* l = qobject_cast<QVBoxLayout*>(w->layout());
    return l ? l : new QVBoxLayout(w);
}

// Reads one column of the company record for the page footers. A missing data module, a closed or
// empty data set, or an unknown column gives an empty text, so a list can still be printed without
// it.
QString daEmpresa(const char* coluna)
{
    db::DataSet* e = Dados ? Dados->Empresas : nullptr;
    if (!e || !e->active() || e->isEmpty())
        return {};
    db::Field* f = e->findField(QString::fromLatin1(coluna));
    return f ? f->asString().trimmed() : QString();
}

// Printed, or previewed; the query closed afterwards as the lists ask.
void entrega(TListaConvenioLayout& lista, bool imprimir, bool fecha = true)
{
    // Output has to come first, because the list still needs its query while it is being printed
    // or shown.
    if (imprimir)
        lista.print();
    else
        lista.preview();
    if (fecha)
        lista.Fecha();
}

}  // namespace WS_UNIDADE
}  // namespace

// Gives the company name and site for the lists' footers. It is returned by reference and can be
// replaced. The default reads the company record at each call, so later changes are picked up. If
// it is emptied, the callers pass two empty texts.
std::function<std::pair<QString, QString>()>& TCad_Convenios::TextosRodape()
{
    static std::function<std::pair<QString, QString>()> textos = [] {
        return std::pair{WS_UNIDADE::daEmpresa("RAZAOSOCIAL"), WS_UNIDADE::daEmpresa("HTML1")};
    };
    return textos;
}

// Runs as the last step of criaMatMed. It adds its controls to the tabs through layoutDe, so a tab
// that still has no layout is given one.
void TCad_Convenios::criaListas()
{
    namespace u = WS_UNIDADE;
    auto* linha = new QHBoxLayout;
    BotaoListaMatMed = servicos::botao(QStringLiteral("Lista de Cobrança Diferenciada nos Mat/Med"), "BotaoListaMatMed", TabMatMed);
    ComboTipoMatMed = servicos::nomeado(new QComboBox(TabMatMed), "ComboTipoMatMed");
    // Each entry must begin with its eight-digit group code, since ListaMatMedClick cuts out those
    // eight characters. The first entry is blank and passes no group.
    ComboTipoMatMed->addItems({QString(), QStringLiteral("72140046 - Material"), QStringLiteral("72140011 - Medicamento"),
                               QStringLiteral("72000000 - Material Especial"), QStringLiteral("72000001 - Contraste"),
                               QStringLiteral("72000002 - Medicamento Especial"), QStringLiteral("72000008 - Órtese e Prótese"),
                               QStringLiteral("72000009 - Síntese e Especial")});
    // The kind the list is printed for: read as the list it prints.
    ComboTipoMatMed->setAccessibleName(QStringLiteral("Tipo de Mat/Med"));
    CheckBox3 = servicos::nomeado(new QCheckBox(QStringLiteral("Direto p/ Impressora"), TabMatMed), "CheckBox3");
    linha->addWidget(ComboTipoMatMed);
    linha->addWidget(BotaoListaMatMed);
    linha->addWidget(CheckBox3);
    linha->addStretch(1);
    u::layoutDe(TabMatMed)->addLayout(linha);
    BotaoListaRestricao = servicos::botao(QStringLiteral("Mat/Med com Restrição p/ Convênio"), "BotaoListaRestricao", TabRestricaoMM);
    u::layoutDe(TabRestricaoMM)->addWidget(BotaoListaRestricao);
    BotaoListaPlanos = servicos::botao(QStringLiteral("Imprimir"), "BotaoListaPlanos", TabPlanos);
    u::layoutDe(TabPlanos)->addWidget(BotaoListaPlanos);
    BotaoListaVisitas = servicos::botao(QStringLiteral("Imprimir Relatorio de Visita aos convênios"), "BotaoListaVisitas", GrupoVisitas);
    u::layoutDe(GrupoVisitas)->addWidget(BotaoListaVisitas);
    connect(BotaoListaMatMed, &QPushButton::clicked, this, [this] { ui::guarded([this] { ListaMatMedClick(); }); });
    connect(BotaoListaRestricao, &QPushButton::clicked, this, [this] { ui::guarded([this] { ListaRestricaoClick(); }); });
    connect(BotaoListaPlanos, &QPushButton::clicked, this, [this] { ui::guarded([this] { ListaPlanosClick(); }); });
    connect(BotaoListaVisitas, &QPushButton::clicked, this, [this] { ui::guarded([this] { ListaVisitasClick(); }); });
}

// Prints or previews the differentiated charging list for the chosen group. The list object is
// made on first use and then kept, so its group has to be set again before each run.
void TCad_Convenios::ListaMatMedClick()
{
    if (CodigoAtual() <= 0)
        return;
    if (!ListaMatMedEspecial)
        ListaMatMedEspecial = std::make_shared<TListaMatMedEspecial>();
    // "72140046 - Material" gives "72140046"; the blank entry gives an empty text.
    ListaMatMedEspecial->Tipo = ComboTipoMatMed->currentText().left(8);
    const auto [nome, site] = TextosRodape() ? TextosRodape()() : std::pair<QString, QString>();
    // Prepara decides whether there is a list to deliver. When it returns false nothing is
    // printed, and Fecha is not called from here.
    if (ListaMatMedEspecial->Prepara(CodigoAtual(), nome, site))
        WS_UNIDADE::entrega(*ListaMatMedEspecial, CheckBox3->isChecked());
}

void TCad_Convenios::ListaRestricaoClick()
{
    if (CodigoAtual() <= 0)
        return;
    if (!ListaMatMedRestricao)
        ListaMatMedRestricao = std::make_shared<TListaMatMedRestricao>();
    const auto [nome, site] = TextosRodape() ? TextosRodape()() : std::pair<QString, QString>();
    // The printer check box stands on the material and drug tab, but it decides the output of this
    // list too.
    if (ListaMatMedRestricao->Prepara(CodigoAtual(), nome, site))
        WS_UNIDADE::entrega(*ListaMatMedRestricao, CheckBox3->isChecked());
}

void TCad_Convenios::ListaPlanosClick()
{
    if (CodigoAtual() <= 0)
        return;
    if (!ListaPlanosAut)
        ListaPlanosAut = std::make_shared<TListaPlanosAut>();
    const auto [nome, site] = TextosRodape() ? TextosRodape()() : std::pair<QString, QString>();
    // This list is always previewed, whatever the printer check box says, and its query is not
    // closed here.
    if (ListaPlanosAut->Prepara(CodigoAtual(), nome, site))
        WS_UNIDADE::entrega(*ListaPlanosAut, false, false);
}

void TCad_Convenios::ListaVisitasClick()
{
    if (CodigoAtual() <= 0)
        return;
    if (!ListaConvVisita)
        ListaConvVisita = std::make_shared<TListaConvVisita>();
    // The heading is filled from the current plan on every run, because the list object is kept
    // and would otherwise still show the name of the plan listed before.
    ListaConvVisita->QRLabel6->caption = Convenio->field(QStringLiteral("A_NOME")).asString();
    const auto [nome, site] = TextosRodape() ? TextosRodape()() : std::pair<QString, QString>();
    // The visit list keeps its query open until it is opened again.
    if (ListaConvVisita->Prepara(CodigoAtual(), nome, site))
        WS_UNIDADE::entrega(*ListaConvVisita, false, false);
}
