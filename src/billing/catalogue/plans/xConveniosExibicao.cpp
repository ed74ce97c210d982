// What the registry shows as the user moves between plans and pages: the month's usage,
// the controls that depend on the plan type, on the private-payer and consultation-only
// flags and on the company type (one table of conditions and the controls they show),
// the lists bound to their pages and the couplings between the record's check boxes.
#include "billing/catalogue/plans/xConvenios.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <initializer_list>
#include <map>

#include "billing/catalogue/plans/xConveniosLimite.h"
#include "core/xParametros.h"
#include "data/xBancoImagensQuadro.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "data/configuracao/xBuscaConfiguracao.h"

namespace {
namespace WS_UNIDADE {

// What the display rules read of the plan shown and of the installation.
struct Situacao {
    // Comes from FROMCONVENIO. The rules compare it with 8, 10 and 13.
    int tipo = 0;
    // Most of these are "S" columns of the plan, but semPlanos is MOSTRAPLANO equal to "1" and
    // hierarquizada is a TABCBHPM that is neither null nor 0.
    bool mista = false, semPlanos = false, soConsultas = false, particular = false, hierarquizada = false;
    // Stays empty while the company data set is closed, and then matches none of the company types
    // tested by the rules.
    QString tipoEmpresa;
    bool guiaDuplicada = false;
};

// A rule of the display table: the components it names are shown only while `mostra`
// holds. A component named by several rules is shown when every one of them holds.
struct Regra {
    // A plain function pointer, so a rule's lambda cannot capture anything. Whatever a new rule
    // needs must first become a field of Situacao.
    bool (*mostra)(const Situacao&);
    std::initializer_list<const char*> componentes;
};

// The order of the rules does not matter, since results for the same name are joined with "and".
// To add a condition to a control, name it in one more rule; that can only hide it more often,
// never show it against another rule.
const Regra kRegras[] = {
    // SUS plans (type 10).
    {[](const Situacao& s) { return s.tipo != 10; },
     {"FILME", "FILMETOM", "GrupoConsultas", "GrupoAcrescimo", "GrupoHorarioEspecial", "MOSTRAULTPAGTO",
      "TabPrecoProf", "PainelLogValores", "PainelCobrancas", "TABPROCTISS", "TABPROCTISS_LISTA", "VERSAO_SCHEMA",
      "PARTICULAR"}},
    {[](const Situacao& s) { return s.mista; }, {"PainelMoedasFaixa"}},
    {[](const Situacao& s) { return !s.semPlanos; }, {"TabPlanos"}},
    {[](const Situacao& s) { return !s.soConsultas; },
     {"FILME", "FILMETOM", "MOETABFISIO", "MOETABEXAME", "MOETABRX", "MOEDATABTOM", "MOEDACORX", "MOEDACOTO",
      "GrupoConsultas"}},
    {[](const Situacao& s) { return !s.particular; },
     {"CODCRED", "VERSAO_SCHEMA", "NAODUPLICAGUIA", "GrupoEntrega", "GrupoDatas", "GrupoVisitas", "TabContatos",
      "GrupoGuias"}},
    {[](const Situacao& s) {
         // The limit of procedures per guide is offered only for company types "0" and "1", and
         // never for a private-payer plan.
         return (s.tipoEmpresa == QLatin1String("0") || s.tipoEmpresa == QLatin1String("1")) && !s.particular;
     },
     {"LIMITEPROCGUIA"}},
    {[](const Situacao& s) { return s.hierarquizada || s.mista; }, {"PainelPortes"}},
    {[](const Situacao& s) { return s.tipo == 13; }, {"IMPCODTISS"}},
    {[](const Situacao& s) { return s.tipo != 13; }, {"REMESSA"}},
    {[](const Situacao& s) { return s.tipoEmpresa == QLatin1String("3") || (s.tipo != 8 && s.tipo != 10 && s.tipo != 13); },
     {"GrupoNumeracao"}},
    {[](const Situacao& s) { return s.tipoEmpresa == QLatin1String("3") || s.tipo != 10; },
     {"KCTPDOENCA", "KCTEMPDOENCA", "KCUNTEMPDOENCA", "KCINDACIDENTE"}},
    // A SUS-only installation (company type "3").
    {[](const Situacao& s) { return s.tipoEmpresa != QLatin1String("3"); },
     {"TabCobrancas", "PACOTEAMB", "GrupoNumeracao", "KCTPATENDTISS", "KCTPDOENCA", "KCTEMPDOENCA", "KCUNTEMPDOENCA",
      "VERSAO_SCHEMA", "IMPCODTISS", "MOSTRAULTPAGTO"}},
    {[](const Situacao& s) { return s.guiaDuplicada; }, {"NAODUPLICAGUIA"}},
};

bool parametroLigado(const char* chave)
{
    QString valor;
    BuscaParametro(QString::fromLatin1(chave), valor);
    // Only "S" turns a parameter on, in either case and with blanks around it; an empty value
    // counts as off.
    return valor.trimmed().toUpper() == QLatin1String("S");
}

// A page of a tab control is shown or hidden as a tab; any other widget as itself.
void mostra(QWidget* w, bool visivel)
{
    // A page is not a direct child of its QTabWidget, so the parents are climbed until the first
    // tab control. If the widget is one of its pages, the tab is switched. If it only sits
    // somewhere inside a page, indexOf gives -1 and the widget itself is shown or hidden.
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* abas = qobject_cast<QTabWidget*>(p)) {
            const int i = abas->indexOf(w);
            if (i >= 0) {
                abas->setTabVisible(i, visivel);
                return;
            }
            break;
        }
    w->setVisible(visivel);
}

}  // namespace WS_UNIDADE
}  // namespace

QString TCad_Convenios::ValorUtilizadoNoMes()
{
    const int tipo = Convenio->field(QStringLiteral("FROMCONVENIO")).asInteger();
    util::Currency total;
    // REMESSA is a monthly ceiling only for types 0, 8 and 10, as its caption in
    // aplicaVisibilidade shows. For other types, or with no ceiling stored, the query is skipped
    // and the result is a formatted zero.
    if (!Convenio->field(QStringLiteral("REMESSA")).isNull() && (tipo == 0 || tipo == 8 || tipo == 10)) {
        const QDate hoje = QDate::currentDate();
        Utilizado->close();
        Utilizado->param(QStringLiteral("CONVENIO")).setValue(CodigoAtual());
        Utilizado->param(QStringLiteral("ANO")).setValue(hoje.year());
        Utilizado->param(QStringLiteral("MES")).setValue(hoje.month());
        Utilizado->open();
        total = util::Currency::fromDouble(Utilizado->field(QStringLiteral("TOTAL")).asFloat());
        Utilizado->close();
    }
    return total.roundedToCents().toBrazilian();
}

void TCad_Convenios::RegistroMostrado()
{
    // Can be called before the form is built or while the plan is closed; there is nothing to show
    // then.
    if (!criado_ || !Convenio->active())
        return;
    UtilizadoNoMes->setText(ValorUtilizadoNoMes());
    // Any PAG_SOMENTE_PF above zero disables the three index controls; zero enables them again.
    const bool soFabrica = Convenio->field(QStringLiteral("PAG_SOMENTE_PF")).asFloat() > 0;
    for (const char* coluna : {"BRASINDICE", "INDICEPF", "SOMENTEPF"})
        controle(QString::fromLatin1(coluna))->setEnabled(!soFabrica);
    const int codigo = CodigoAtual();
    if (Dados->Empresas && Dados->Empresas->active() &&
        Dados->Empresas->field(QStringLiteral("BUSCAIMAGEM")).asString() == QLatin1String("S")) {
        // The documents only mark the image button: a failure here never stops the form.
        try {
            BancoImagens1->AbreImagens(QStringLiteral("convenio") + QString::number(codigo));
            BotaoImagem->setEnabled(BancoImagens1->Imag->active() && !BancoImagens1->Imag->isEmpty());
        } catch (const std::exception&) {
        }
    }
    // Called directly, because moving to another plan must also refresh the hospitalisation group,
    // not only a click on the box.
    InternamentoClick();
    aplicaVisibilidade();
    if (auto* situacao = qobject_cast<QComboBox*>(controle(QStringLiteral("LIBERADO")))) {
        const QString l = Convenio->field(QStringLiteral("LIBERADO")).asString();
        // Only shown: the plan is not put in edit by it.
        const QSignalBlocker quieto(situacao);
        // "B" selects entry 1, "C" entry 2, and anything else, including an empty value, entry 0.
        situacao->setCurrentIndex(l == QLatin1String("B") ? 1 : l == QLatin1String("C") ? 2 : 0);
    }
    auto* limite = static_cast<QLineEdit*>(controle(QStringLiteral("LIMITE")));
    // An empty data set or a null limit gives a blank box, which keeps "no limit" apart from a
    // limit of zero.
    const QVariant valorLimite = Convenio->isEmpty() ? QVariant() : Convenio->field(QStringLiteral("LIMITE")).value();
    limite->setText(valorLimite.isNull() ? QString() : LimiteDeData(valorLimite).toBrazilian());
    // While the plan is being edited the guide-number row may hold values not yet saved, which
    // ActGravarExecute collects later. Reopening it here would lose them.
    if (!editando())
        reabreNumeraGuia();
    // This method also runs after a save or a cancel on the same plan. The log, the page's lists
    // and the plan's parameters are reloaded only when the code has changed.
    if (codigo != ultimoMostrado_) {
        ultimoMostrado_ = codigo;
        reabreLog();
        AbreListasDaPagina();
        if (BuscaConfiguracao1->Config && BuscaConfiguracao1->Config->active())
            BuscaConfiguracao1->LoadParametro(QStringLiteral("CONVENIO") + QString::number(codigo));
    }
}

void TCad_Convenios::aplicaVisibilidade()
{
    namespace u = WS_UNIDADE;
    if (!Convenio->active())
        return;
    u::Situacao s;
    const auto valor = [this](const char* c) { return Convenio->field(QString::fromLatin1(c)).asString(); };
    s.tipo = Convenio->field(QStringLiteral("FROMCONVENIO")).asInteger();
    s.mista = valor("TABELAMISTA") == QLatin1String("S");
    s.semPlanos = valor("MOSTRAPLANO") == QLatin1String("1");
    s.soConsultas = valor("CONSULTAUNICA") == QLatin1String("S");
    s.particular = valor("PARTICULAR") == QLatin1String("S");
    // A null and a 0 in TABCBHPM both mean that no table is chosen.
    s.hierarquizada = !Convenio->field(QStringLiteral("TABCBHPM")).isNull() &&
                      Convenio->field(QStringLiteral("TABCBHPM")).asInteger() != 0;
    s.tipoEmpresa = Dados->Empresas && Dados->Empresas->active()
                        ? Dados->Empresas->field(QStringLiteral("TIPOEMPRESA")).asString()
                        : QString();
    s.guiaDuplicada = u::parametroLigado("GuiaDuplicada");

    // Results are gathered first, so each widget is switched once with its final answer.
    std::map<QString, bool> visivel;
    for (const u::Regra& r : u::kRegras) {
        const bool mostra = r.mostra(s);
        for (const char* nome : r.componentes) {
            // The first rule to name a component stores its result, and later ones can only turn
            // it off. For a consultation-only plan of type 13, FILME gets true from the type 10
            // rule, then false from the consultation rule, and ends hidden.
            auto [it, novo] = visivel.try_emplace(QString::fromLatin1(nome), mostra);
            if (!novo)
                it->second = it->second && mostra;
        }
    }
    for (const auto& [nome, mostra] : visivel)
        if (QWidget* w = componente(nome))
            u::mostra(w, mostra);

    const bool sus = s.tipo == 10;
    static_cast<QAbstractButton*>(controle(QStringLiteral("MOSTRAULTPAGTO")))
        ->setText(sus ? QStringLiteral("Não mostrar data internação") : QStringLiteral("Não mostrar ult. pagto."));
    static_cast<QAbstractButton*>(controle(QStringLiteral("KCA_ULTPAGTO")))
        ->setText(sus ? QStringLiteral("Data internação") : QStringLiteral("Ultimo pagamento"));
    // The same column has two uses: types 0, 8 and 10 keep a monthly ceiling in it, the others the
    // XML remittance. The type list must agree with the one in ValorUtilizadoNoMes.
    legenda(QStringLiteral("REMESSA"))
        ->setText(s.tipo == 0 || s.tipo == 8 || sus ? QStringLiteral("Teto Atend. Mês") : QStringLiteral("Remessa XML"));
    PageControlMoedas->setCurrentWidget(s.mista ? TabMoedasTabelas : TabMoedas);
    TituloPortes->setText(s.hierarquizada || s.mista
                              ? QStringLiteral("           Portes / UCO para CBHPM                Indices de "
                                               "Desconto/Acrescimo")
                              : QStringLiteral("Indices de Desconto/Acrescimo"));
}

void TCad_Convenios::aplicaTipoEmpresa()
{
    // The SUS-only installation's hidden controls are rows of the display table.
    aplicaVisibilidade();
}

void TCad_Convenios::PageControl1Change()
{
    namespace u = WS_UNIDADE;
    QWidget* atual = PageControl1->currentWidget();
    // The record buttons are hidden while the documents page is in front.
    PanelBotoes->setVisible(atual != TabDocumentos);
    if (atual == TabDocumentos) {
        BancoImagens1->AbreImagens(QStringLiteral("convenio") + QString::number(CodigoAtual()));
        BancoImagens1->setFocus();
    } else if (atual == TabCobrancas) {
        PageControl3->setCurrentWidget(TabMatMed);
        const bool recalcula = u::parametroLigado("RecalImpostosFat");
        for (QWidget* w : std::initializer_list<QWidget*>{LabelDataInicial, LabelDataFinal, DataInicial, DataFinal,
                                                          AtualizarImpostos})
            w->setVisible(recalcula);
        DataInicial->setDate(QDate::currentDate());
        DataFinal->setDate(QDate::currentDate());
        // TabCodCred, TabBloqueio and TabFPO are not in kRegras, so the aplicaVisibilidade call at
        // the end leaves them as set here.
        u::mostra(TabCodCred, u::parametroLigado("ConvenioCodCredenciado"));
        u::mostra(TabBloqueio, Convenio->field(QStringLiteral("FROMCONVENIO")).asInteger() == 10);
        // The parameter group is named after the plan: plan 57 reads HAB_FPOSUS from "CONVENIO57".
        const QString fpo = BuscaParametroSistema(QStringLiteral("CONVENIO") + QString::number(CodigoAtual()),
                                                  QStringLiteral("HAB_FPOSUS"));
        u::mostra(TabFPO, fpo.trimmed().toUpper() == QLatin1String("S"));
    } else if (atual == TabAtendimento) {
        // The specialties and services grids start over on the name.
        ColunaOrdem = QStringLiteral("E.NOME");
        OrdemAscendente = true;
        PageControl2Change();
    }
    AbreListasDaPagina();
    aplicaVisibilidade();
}

void TCad_Convenios::PageControl2Change()
{
    // The plan's parameters are loaded when their page comes to the front, which needs both the
    // outer and the inner page to match.
    if (PageControl1->currentWidget() == TabAtendimento && PageControl2->currentWidget() == TabParametros)
        BuscaConfiguracao1->LoadParametro(QStringLiteral("CONVENIO") + QString::number(CodigoAtual()));
    AbreListasDaPagina();
}

void TCad_Convenios::InternamentoClick()
{
    // This box is stored as "X" when ticked, unlike the "S" and "1" of the other flags. A closed
    // or empty plan hides the group.
    const bool internamento = Convenio->active() && !Convenio->isEmpty() &&
                              Convenio->field(QStringLiteral("INTERNAMENTO")).asString() == QLatin1String("X");
    GrupoInternamento->setVisible(internamento);
}

void TCad_Convenios::AcoplaMarcacao(const QString& coluna)
{
    if (!editando())
        return;
    // Brings the click into the record first; the test below would otherwise read the value from
    // before it.
    ui::DataControl::updateRecords(*Convenio);
    // The coupling works one way: ticking clears the opposed columns, and unticking restores
    // nothing.
    if (Convenio->field(coluna).asString() != QLatin1String("1"))
        return;
    QStringList limpa;
    if (coluna == QLatin1String("MOSTRAULTPAGTO") || coluna == QLatin1String("MOSTRAVALIDADE"))
        limpa = {QStringLiteral("KCA_ULTPAGTO")};
    else if (coluna == QLatin1String("MOSTRAPRODUTO"))
        limpa = {QStringLiteral("KCA_PRODUTO")};
    else if (coluna == QLatin1String("MOSTRAGUIA"))
        limpa = {QStringLiteral("KCA_GUIA")};
    else if (coluna == QLatin1String("MOSTRAMEDSOL"))
        limpa = {QStringLiteral("KCSOLTIPO"), QStringLiteral("KCSOLCREMEB"), QStringLiteral("KCESPECIALIDADE"),
                 QStringLiteral("KCSOLDATA"), QStringLiteral("KCSOLCNPJ")};
    // Ticking MOSTRAMEDSOL, for example, sets the five KCSOL and KCESPECIALIDADE columns to "0". A
    // column without a coupling leaves the list empty and changes nothing.
    for (const QString& c : limpa)
        Convenio->field(c).setValue(QStringLiteral("0"));
}

void TCad_Convenios::MostraPlanoClick()
{
    ui::DataControl::updateRecords(*Convenio);
    // The stored sense is reversed: "0" shows the plans page and "1" hides it.
    const bool comPlanos = Convenio->field(QStringLiteral("MOSTRAPLANO")).asString() == QLatin1String("0");
    WS_UNIDADE::mostra(TabPlanos, comPlanos);
    if (!comPlanos)
        return;
    // The tab follows the box in any state, but the record is written only while it is being
    // edited.
    if (editando())
        Convenio->field(QStringLiteral("KC_PLANO")).setValue(QStringLiteral("0"));
    // Jumps to the plans page only when the box itself has the focus, so a call made from
    // elsewhere does not move the user.
    if (controle(QStringLiteral("MOSTRAPLANO"))->hasFocus()) {
        PageControl1->setCurrentWidget(TabAtendimento);
        PageControl2->setCurrentWidget(TabPlanos);
    }
}

void TCad_Convenios::CodEspecialidadeClick()
{
    if (!editando())
        return;
    ui::DataControl::updateRecords(*Convenio);
    // Warns only when the specialty rule is on and an emergency code is filled in; a CODEMERG of
    // blanks counts as empty. Nothing is changed or refused.
    if (Convenio->field(QStringLiteral("CODESPECIALIDADE")).asString() == QLatin1String("S") &&
        !Convenio->field(QStringLiteral("CODEMERG")).asString().trimmed().isEmpty())
        ui::Dialogs::warning(QStringLiteral("Atenção a Regra não irá ser aplicada para os\r"
                                            "atendimentos de Emergência pois existe Codigo\r"
                                            "definido para este tipo de atendimento. Ver\r"
                                            "Aba - Faturamento, Campo: \"Cod. Cons Emg\""));
}
