// The tab change of both levels: the active tab marked, the frames of the tab loaded
// and the evolution list refiltered to the kind of note the tab writes.
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>

#include "data/xBancoImagensQuadro.h"
#include "data/xDados.h"
#include "inpatient/nursing/chart/xCadEnfermagem.h"
#include "inpatient/nursing/xQuadrosEnfermagem.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"

namespace {
namespace WS_UNIDADE {

const QString semSubtipo = QStringLiteral("AND ((TIPOMED IS NULL) OR (TIPOMED='0'))");

void marca(QTabWidget* abas, const QColor& cor)
{
    if (!abas)
        return;
    for (int i = 0; i < abas->count(); ++i)
        abas->tabBar()->setTabTextColor(i, i == abas->currentIndex() ? cor : QColor());
}

void desmarca(QCheckBox* caixa)
{
    if (!caixa)
        return;
    const QSignalBlocker b(caixa);
    caixa->setChecked(false);
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_Enfermagem::MarcaAbaAtiva()
{
    const QColor cor = dados_.CorTitulo.isValid() ? dados_.CorTitulo : QColor(Qt::darkBlue);
    for (QTabWidget* t : {PageControl1, TabEnfermagem2, PageControl2, PageControl3, PageControl5})
        WS_UNIDADE::marca(t, cor);
}

QWidget* TCad_Enfermagem::AbaAtiva() const
{
    QWidget* topo = PageControl1->currentWidget();
    if (topo && topo == TabEnfermagem)
        return TabEnfermagem2->currentWidget();
    if (topo && topo == TabMedica)
        return PageControl2->currentWidget();
    if (topo && topo == TabNutricao)
        return PageControl3->currentWidget();
    if (topo && topo == TabFisio)
        return PageControl5->currentWidget();
    return topo;
}

void TCad_Enfermagem::PageControl1Change()
{
    namespace d = WS_UNIDADE;
    if (criando_)
        return;
    // A note being typed is stored before the physician pages read the list again.
    if (PageControl1->currentWidget() == TabMedica && EmEdicao())
        Evolucao->post();
    MarcaAbaAtiva();
    QWidget* topo = PageControl1->currentWidget();
    QWidget* interna = TabEnfermagem2->currentWidget();
    AbasMedicasMudaram(topo, PageControl2->currentWidget());
    if (topo == TabEnfermagem && interna && interna == TabCurativo && QuadroCurativo1)
        QuadroCurativo1->PintaMapaLesoes(CodigoCPS());
    if (topo == TabEnfermagem && interna && interna == TabDiagnostico)
        AbreDiagnosticos();
    if (topo == TabEnfermagem && interna && interna == Escalas)
        AtualizaGraficos();
    if (topo && topo == TabAlergias) {
        AbreAlergias();
        MostraResumoRiscos();
    }
    if (topo && topo == TabSheet1 && frProntuario1 && dados_.CPS1->active() && !dados_.CPS1->isEmpty())
        frProntuario1->LoadProntuario(dados_.CPS1->field(QStringLiteral("CODIGOPAC")).asString());

    // The kind of note and the condition of each tab.
    QString tipo = tipoFiltro_;
    QString condicao;
    std::optional<bool> barra;
    if (topo == TabEnfermagem) {
        barra = false;
        if (interna && interna == TabEvolucaoRN) {
            tipo = QStringLiteral("N");
        } else if (interna && interna == TabAnotacaoEnf) {
            tipo = QStringLiteral("7");
            condicao = QStringLiteral("AND CONTEUDO<>'SINAIS VITAIS'");
        } else {
            tipo = QStringLiteral("1");
            condicao = d::semSubtipo;
            d::desmarca(CheckBox19);
        }
    } else if (topo && topo == Controle) {
        tipo = QStringLiteral("7");
        condicao = QStringLiteral("AND CONTEUDO='SINAIS VITAIS'");
        barra = false;
    } else if (topo && topo == PlanoTerapeutico) {
        Admissao->close();
        Admissao->param(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS());
        Admissao->open();
        barra = true;
    } else if (topo == TabMedica) {
        tipo = QStringLiteral("2");
        QWidget* medica = PageControl2->currentWidget();
        condicao = medica == TabDiarista          ? QStringLiteral("AND TIPOMED='1'")
                   : medica == TabMedEspecialista ? QStringLiteral("AND TIPOMED='2'")
                                                  : d::semSubtipo;
        barra = true;
        for (QCheckBox* c : {TudodoPaciente, CheckBox17, CheckBox18})
            d::desmarca(c);
    } else if (topo && topo == TabSheet22) {
        EventosProntuario->close();
        EventosProntuario->param(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS());
        EventosProntuario->open();
        barra = true;
    } else if (topo && (topo == TabSv || topo == TabImagens)) {
        barra = false;
    } else {
        const std::pair<QWidget*, const char*> profissoes[] = {
            {TabFarmacia, "9"}, {TabOdontologia, "O"},    {TabNutricao, "3"},      {TabFisio, "4"},
            {TabSSocial, "5"},  {TabPsicologia, "6"},     {TabFonoaudiologia, "8"},
        };
        for (const auto& [aba, codigo] : profissoes)
            if (aba && topo == aba) {
                tipo = QString::fromLatin1(codigo);
                condicao = d::semSubtipo;
                barra = false;
            }
    }
    if (barra) {
        PanelBottom->setVisible(*barra);
        if (*barra && topo == TabMedica)
            PanelBottom->setEnabled(true);
    }
    FiltraEvolucao(tipo, condicao);
    AbasControleMudaram();
    if (topo == TabEnfermagem && interna && interna == Avaliacoes)
        AbreAvaliacoes();

    // The document bank shows the attendance's, the record's and the patient's documents.
    if (BancoImagens1 && BancoImagens1->Imag && BancoImagens1->Imag->database()) {
        db::DataSet& imag = *BancoImagens1->Imag;
        if (topo && topo == TabImagens) {
            imag.close();
            imag.sql().setLine(1, QStringLiteral("WHERE tipo=:tipo OR tipo=:tipo1 OR tipo=:tipo2"));
            const QString cps = QString::number(CodigoCPS());
            const QString pac = dados_.CPS1->active() && !dados_.CPS1->isEmpty()
                                    ? dados_.CPS1->field(QStringLiteral("CODIGOPAC")).asString()
                                    : QString();
            imag.param(QStringLiteral("tipo")).setValue(QStringLiteral("cps") + cps);
            imag.param(QStringLiteral("tipo1")).setValue(QStringLiteral("prontuario") + cps);
            imag.param(QStringLiteral("tipo2")).setValue(QStringLiteral("paciente") + pac);
            imag.open();
        } else {
            imag.close();
        }
    }
    VerificaInterconsulta();
}

void TCad_Enfermagem::FiltraEvolucao(const QString& tipo, const QString& condicao, bool paciente)
{
    tipoFiltro_ = tipo;
    condicaoFiltro_ = condicao;
    filtroPaciente_ = paciente;
    aplicaFiltro();
    if (CodigoCPS() > 0)
        Evolucao->open();
    AtualizaBotoes();
    ReabreBalanco();
}

void TCad_Enfermagem::aplicaFiltro()
{
    Evolucao->close();
    const QString base = filtroPaciente_
                             ? QStringLiteral("WHERE C.CODIGOPAC=:CODIGOPAC AND E.DATAHORA>=C.A_DATAFAT AND E.TIPO=:TIPO")
                             : QStringLiteral("WHERE E.CODIGOCPS=:CODIGOCPS AND E.DATAHORA>=C.A_DATAFAT AND E.TIPO=:TIPO");
    Evolucao->sql().setLine(2, condicaoFiltro_.isEmpty() ? base : base + QLatin1Char(' ') + condicaoFiltro_);
    if (filtroPaciente_)
        Evolucao->param(QStringLiteral("CODIGOPAC"))
            .setValue(dados_.CPS1->active() && !dados_.CPS1->isEmpty()
                          ? dados_.CPS1->field(QStringLiteral("CODIGOPAC")).asInteger()
                          : 0);
    else
        Evolucao->param(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS());
    Evolucao->param(QStringLiteral("TIPO")).setValue(tipoFiltro_);
}

void TCad_Enfermagem::TudoDoPacienteClick(QCheckBox* caixa)
{
    if (!caixa)
        return;
    if (!caixa->isChecked()) {
        PageControl1Change();
        return;
    }
    // The attendance is read again: its patient may have been corrected meanwhile.
    if (dados_.CPS1->active())
        dados_.CPS1->refresh();
    const struct {
        QCheckBox* caixa;
        const char* tipo;
        const char* condicao;
    } caixas[] = {
        {TudodoPaciente, "2", "AND ((TIPOMED IS NULL) OR (TIPOMED='0'))"},
        {CheckBox17, "2", "AND ((TIPOMED IS NULL) OR (TIPOMED='1'))"},
        {CheckBox18, "2", "AND ((TIPOMED IS NULL) OR (TIPOMED='2'))"},
        {CheckBox19, "1", "AND ((TIPOMED IS NULL) OR (TIPOMED='0'))"},
        {Tudodopaciente_anotacao, "7", ""},
    };
    for (const auto& c : caixas)
        if (c.caixa && c.caixa == caixa)
            FiltraEvolucao(QString::fromLatin1(c.tipo), QString::fromLatin1(c.condicao), true);
}

void TCad_Enfermagem::VerificaInterconsulta()
{
    const int codigocps = CodigoCPS();
    if (codigocps <= 0) {
        w_interconsulta->clear();
        return;
    }
    const QVariant existe = db::scalar(
        *Evolucao->database(),
        QStringLiteral("SELECT FIRST 1 1 FROM EXAMES2 E2\n"
                       "INNER JOIN EXAMES1 E1 ON (E1.A_NOTAMED = E2.A_NOTAMED)\n"
                       "INNER JOIN CPS1 C ON (C.CODIGOCPS = E1.CODIGOCPS)\n"
                       "WHERE E1.CODIGOCPS = :CODIGOCPS AND C.DATASAIDA IS NULL AND E2.USERCOLETA IS NULL\n"
                       "AND ((E2.GRUPOSUS = '03' AND E2.CODIGOAMB = '01010170') OR\n"
                       "     (E2.GRUPOSUS = '02' AND E2.CODIGOAMB = '05010032'))"),
        {{"CODIGOCPS", codigocps}}, Evolucao->transaction());
    w_interconsulta->setText(existe.isNull() ? QString() : QStringLiteral("Existe uma interconsulta"));
}

void TCad_Enfermagem::AtualizaBotoes()
{
    const db::State estado = Evolucao->state();
    const bool editando = estado == db::State::Insert || estado == db::State::Edit;
    const bool navegando = !editando;
    for (QPushButton* b : {Incluir, Alterar, Excluir})
        b->setEnabled(navegando);
    Confirmar->setEnabled(editando);
    NaoConfirmar->setEnabled(editando);
    for (QPushButton* b : BotoesProprios) {
        const QString nome = b->objectName();
        const bool acao = nome.endsWith(QLatin1String("_Confirmar")) || nome.endsWith(QLatin1String("_Cancelar"));
        b->setEnabled(acao ? editando : navegando);
    }
}
