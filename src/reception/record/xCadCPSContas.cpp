// The account prints of the attendance: the standard account ("&1 - Conta Padrão", "&2 -
// Somente Cobrança Própria") with the checks that the attendance is saved and complete for
// its plan, the reminder of items a professional bills on an individual fee guide and the
// professional filter; "Conta Médica II", "Conta Médica RX" and the diagnosis report. The
// print stamps follow a good print; the company and the record's items come back always.
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include "core/xParametros.h"
#include "data/atendimento/xEmpresaDeVolta.h"
#include "data/xCodigoPrincipal.h"
#include "data/xDados.h"
#include "data/xJanelaPrincipal.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "reception/record/xGanchosCadCPS.h"

namespace {

constexpr int kLinhaFiltroItens = 6;      // CPS2's attendance condition
constexpr int kLinhaFiltroMatMed = 4;     // CPS3's

// The attendance as stored, before an account checks and prints it: another workstation
// may have completed it (the member number) since this one read it.
void ctComoGravado(db::DataSet& cps1)
{
    if (cps1.active() && !cps1.isEmpty() && cps1.state() == db::State::Browse)
        cps1.refreshRow();
}

QString ctCampo(db::DataSet* ds, const char* nome)
{
    if (!ds || !ds->active() || ds->isEmpty())
        return {};
    db::Field* f = ds->findField(QString::fromLatin1(nome));
    return f ? f->asString().trimmed() : QString();
}

// The items reopened on the attendance with one more condition (empty: none).
void ctReabre(db::DataSet& ds, int linha, const QString& base, const QString& extra = {}, const QVariant& medico = {})
{
    ds.close();
    ds.sql().setLine(linha, extra.isEmpty() ? base : base + QLatin1Char(' ') + extra);
    if (medico.isValid())
        ds.param(QStringLiteral("MEDICO")).setValue(medico);
    ds.open();
}

// A stay (the kinds from 3 on but 7) keeps its account in its treatment periods.
bool ctContaDeInternamento(db::DataSet& cps1)
{
    const int tipo = cps1.field(QStringLiteral("CODIGOPLA")).asInteger();
    return tipo >= 3 && tipo != 7;
}

const QString kItensDoAtendimento = QStringLiteral("WHERE CPS2.CODIGOCPS2 = :CODIGOCPS");
const QString kMatMedDoAtendimento = QStringLiteral("WHERE CPS3.CODIGOCPS = :CODIGOCPS");
const QString kSoCobrados2 = QStringLiteral("AND (CPS2.COBRAR = 'S' OR CPS2.COBRAR IS NULL OR CPS2.COBRAR = '')");
const QString kSoCobrados3 = QStringLiteral("AND (CPS3.COBRAR = 'S' OR CPS3.COBRAR IS NULL OR CPS3.COBRAR = '')");

// The company the account prints under, back to company 1 on every way out.
class EmpresaDaConta {
public:
    ~EmpresaDaConta() { Dados->MudaEmpresa(1); }
    // The plan's company, or that of the main code's range for a plan billed by several.
    void escolhe(const QString& principal) { TrocaPelaEmpresaDoConvenio(*Dados, principal); }
};

// The record's items back on the whole attendance and its controls released.
class ItensDaConta {
public:
    ItensDaConta()
    {
        Dados->CPS1->disableControls();
    }
    ~ItensDaConta()
    {
        try {
            ctReabre(*Dados->CPS2, kLinhaFiltroItens, kItensDoAtendimento);
            ctReabre(*Dados->CPS3, kLinhaFiltroMatMed, kMatMedDoAtendimento);
        } catch (...) {
        }
        Dados->CPS1->enableControls();
    }
    ItensDaConta(const ItensDaConta&) = delete;
    ItensDaConta& operator=(const ItensDaConta&) = delete;
};

// The printed stamps of an account that went out: the first print's time, the first user.
void ctCarimba(int codigocps)
{
    Dados->ExecutaSQL(QStringLiteral("UPDATE CPS1 SET DATAIMPRIMIU = COALESCE(DATAIMPRIMIU, CURRENT_TIMESTAMP), "
                                     "IMPRESSO = CASE WHEN IMPRESSO IS NULL OR IMPRESSO = '' OR IMPRESSO = 'N' "
                                     "THEN :USUARIO ELSE IMPRESSO END WHERE CODIGOCPS = :CPS"),
                      {{QStringLiteral("USUARIO"), QString::number(Dados->UsuarioLogado())}, {QStringLiteral("CPS"), codigocps}});
    Dados->CPS1->refresh();
}

// An account of a single item must charge the main code.
bool ctItemUnicoValido()
{
    db::DataSet& cps2 = *Dados->CPS2;
    if (!cps2.active())
        cps2.open();
    if (ItemUnicoDiferenteDoPrincipal(cps2, *Dados->CPS1)) {
        ui::Dialogs::error(QStringLiteral("Impossivel Impressão de CPS\rCodigo Principal diferente de unico codigo cobrado"));
        return false;
    }
    return true;
}

// What every account print needs of the attendance: the CID-10 and the patient's identity
// where the plan requires them, and the specialty; false after the refusal.
bool ctObrigatoriosDaConta(db::DataSet& cps1)
{
    if (ctCampo(Dados->Convenio, "KCA_CID") == QLatin1String("1") && ctCampo(&cps1, "A_CID").isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Você tem que preencheer o CID-10 para esse convênio\rPreenchimento Obrigatório"));
        return false;
    }
    if (ctCampo(Dados->Convenio, "PC_IDENTIDADE") == QLatin1String("1") && ctCampo(Dados->Paciente, "IDENTIDADE").isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Você tem que preencheer o documento de identidade do paciente\rpara esse "
                                          "convênio Preenchimento Obrigatório"));
        return false;
    }
    if (ctCampo(&cps1, "ESPECIALIDADE").isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Não é possivel a Impressão sem a Especialidade\rFavor Preencher o Campo Especialidade"));
        return false;
    }
    return true;
}

}  // namespace

void TCad_CPS::criaMenusConta()
{
    const QList<QAction*> antes = PopConta2->actions();
    QAction* primeiro = antes.isEmpty() ? nullptr : antes.first();
    priv->N1ContaPadro1 = new QAction(QStringLiteral("&1 - Conta Padrão"), PopConta2);
    priv->N1ContaPadro1->setObjectName(QStringLiteral("N1ContaPadro1"));
    priv->N7ContaSomenteCobranaPrpria1 = new QAction(QStringLiteral("&2 - Somente Cobrança Própria"), PopConta2);
    priv->N7ContaSomenteCobranaPrpria1->setObjectName(QStringLiteral("N7ContaSomenteCobranaPrpria1"));
    priv->N7ContaSomenteCobranaPrpria1->setData(7);
    PopConta2->insertAction(primeiro, priv->N1ContaPadro1);
    PopConta2->insertSeparator(primeiro);
    PopConta2->insertAction(primeiro, priv->N7ContaSomenteCobranaPrpria1);
    for (QAction* a : {priv->N1ContaPadro1, priv->N7ContaSomenteCobranaPrpria1})
        ui::connect(a, &QAction::triggered, this, [this, a] { N1ContaPadro1Click(a); });
    priv->N10ContaMedicaII1 = PopConta2->addAction(QStringLiteral("&9 - Laudo de Autor.  p/ Diagnose"));
    priv->N10ContaMedicaII1->setObjectName(QStringLiteral("N10ContaMedicaII1"));
    ui::connect(priv->N10ContaMedicaII1, &QAction::triggered, this, [this] { N10ContaMedicaII1Click(); });
    priv->N3ContaMdicaII1 = PopupMenu2->addAction(QStringLiteral("&3 - Conta Médica II"));
    priv->N3ContaMdicaII1->setObjectName(QStringLiteral("N3ContaMdicaII1"));
    ui::connect(priv->N3ContaMdicaII1, &QAction::triggered, this, [this] { BitBtn3Click(); });
    // The right mouse button on "Conta Médica" opens the account menu at the pointer, after
    // its opening checks, whatever the installation.
    BitBtn3->setContextMenuPolicy(Qt::CustomContextMenu);
    ui::connect(BitBtn3, &QWidget::customContextMenuRequested, this, [this](const QPoint& ponto) {
        if (!Dados->CPS1->active() || Dados->CPS1->isEmpty())
            return;
        try {
            PopConta2Popup();
        } catch (const db::Abort&) {
            return;
        }
        PopConta2->popup(BitBtn3->mapToGlobal(ponto));
    });
    priv->N3ContaMdicaRX1 = PopupMenu2->addAction(QStringLiteral("&4 - Conta Médica RX"));
    priv->N3ContaMdicaRX1->setObjectName(QStringLiteral("N3ContaMdicaRX1"));
    ui::connect(priv->N3ContaMdicaRX1, &QAction::triggered, this, [this] { N3ContaMdicaRX1Click(); });
}

void TCad_CPS::BitBtn3Click()
{
    db::DataSet& cps1 = *Dados->CPS1;
    if (!cps1.active() || cps1.isEmpty())
        return;
    posicionaConvenioDoAtendimento();
    if (ctCampo(Dados->Convenio, "KCTPATENDTISS") == QLatin1String("1") && ctCampo(&cps1, "A_SITUACAO") != QLatin1String("5") &&
        ctCampo(&cps1, "TIPOATENDIMENTOTISS").isEmpty()) {
        PageControl1->setCurrentWidget(priv->Tela2);
        priv->PageControl3->setCurrentWidget(tsGeral);
        if (auto* campo = findChild<QWidget*>(QStringLiteral("DBLookupComboBox3")))
            campo->setFocus();
        ui::Dialogs::error(QStringLiteral("É obrigatório o Prenchimento do Campo \"Tipo Atendimento TISS\"!"));
        return;
    }
    if (ctCampo(Dados->Empresas, "TIPOEMPRESA") != QLatin1String("4")) {
        try {
            PopConta2Popup();
        } catch (const db::Abort&) {
            return;
        }
        PopConta2->popup(QPoint(BitBtn3->mapToGlobal(QPoint(0, 0)).x(), priv->PanelBottom->mapToGlobal(QPoint(0, 0)).y()));
        return;
    }
    // "Conta Médica II" of the military installations: every item of the attendance.
    db::DataSet& cps2 = *Dados->CPS2;
    ctComoGravado(cps1);
    if (!ctItemUnicoValido())
        return;
    Dados->FixaPaciente(cps1.field(QStringLiteral("CODIGOPAC")).asString());
    posicionaConvenioDoAtendimento();
    if (!ctObrigatoriosDaConta(cps1))
        return;
    if (ctCampo(&cps1, "MATRICULA").isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Não é possivel a Impressão sem a Matricula\rFavor Preencher o Campo Matricula"));
        return;
    }
    const int codigocps = cps1.field(QStringLiteral("CODIGOCPS")).asInteger();
    const std::optional<int> medico = ProfissionalDoFiltro(PerguntaFiltroProfissional());
    {
        ItensDaConta itens;
        if (medico)
            ctReabre(cps2, kLinhaFiltroItens, kItensDoAtendimento, QStringLiteral("AND CPS2.A_MEDICOS = :MEDICO"), *medico);
        else
            ctReabre(cps2, kLinhaFiltroItens, kItensDoAtendimento);
        if (cps2.isEmpty()) {
            ui::Dialogs::error(QStringLiteral("Nenhum dado encontrado. Impossível imprimir"));
            return;
        }
        PedidoContaCPS pedido;
        pedido.tipoCPS = medico ? QStringLiteral("CPS de Procedimento") : QString();
        pedido.matMed = !Dados->CPS3->isEmpty() && ui::Dialogs::ask(QStringLiteral("Imprime os Materiais e Medicamentos também?"));
        pedido.direto = CheckBox1->isChecked();
        if (!Ganchos_CadCPS().AbreContaCPS)
            return;
        Ganchos_CadCPS().AbreContaCPS(*this, pedido);
    }
    ctCarimba(codigocps);
}

void TCad_CPS::N3ContaMdicaRX1Click()
{
    db::DataSet& cps1 = *Dados->CPS1;
    if (!cps1.active() || cps1.isEmpty() || !Ganchos_CadCPS().AbreContaRX)
        return;
    const int codigocps = cps1.field(QStringLiteral("CODIGOCPS")).asInteger();
    {
        ItensDaConta itens;
        Ganchos_CadCPS().AbreContaRX(*this, CheckBox1->isChecked());
    }
    ctCarimba(codigocps);
}

void TCad_CPS::N10ContaMedicaII1Click()
{
    // The report's user is the one logged in at the main window.
    if (const int emUso = JanelaPrincipal().UsuarioEmUso(); emUso > 0 && Dados->UsuarioLogado() != emUso)
        Dados->Vendedor->locate(QStringLiteral("CODIGO"), emUso);
    db::DataSet& cps1 = *Dados->CPS1;
    if (!cps1.active() || cps1.isEmpty() || !ctItemUnicoValido())
        return;
    posicionaConvenioDoAtendimento();
    if (ctCampo(Dados->Convenio, "KCA_CID") == QLatin1String("1") && ctCampo(&cps1, "A_CID").isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Você tem que preencher o CID-10 para esse convênio\rPreenchimento Obrigatório"));
        return;
    }
    const QString cnpj = ctCampo(Dados->Empresas, "CNPJ");
    if ((cnpj.isEmpty() || cnpj != ValorParametro("CnpjInstalacaoYolt").trimmed()) && cps1.field(QStringLiteral("FATURA")).asInteger() == 0 &&
        ctCampo(&cps1, "CONFERIDO") != QLatin1String("S")) {
        DBEdit2DblClick();
        DBEdit5DblClick();
    }
    if (!Ganchos_CadCPS().AbreLaudoDiagnose)
        return;
    const int codigocps = cps1.field(QStringLiteral("CODIGOCPS")).asInteger();
    {
        EmpresaDaConta empresa;
        struct Botao {
            QPushButton* b;
            explicit Botao(QPushButton* p) : b(p) { b->setEnabled(false); }
            ~Botao() { b->setEnabled(true); }
            Botao(const Botao&) = delete;
            Botao& operator=(const Botao&) = delete;
        } botao(BitBtn3);
        ItensDaConta itens;
        Ganchos_CadCPS().AbreLaudoDiagnose(*this, CheckBox1->isChecked());
    }
    ctCarimba(codigocps);
}

void TCad_CPS::N1ContaPadro1Click(QAction* entrada)
{
    db::DataSet& cps1 = *Dados->CPS1;
    db::DataSet& cps2 = *Dados->CPS2;
    if (!cps1.active() || cps1.isEmpty())
        return;
    const bool propria = entrada && entrada->data().toInt() == 7;
    // 1. Saved first.
    if (editando(cps1) || editando(cps2)) {
        ui::Dialogs::message(ui::Error, QStringLiteral("CPS ainda não foi gravada, favor efetuar a gravação"), {ui::Button::Ok},
                             ui::Button::None, QStringLiteral("CPS em aberto"));
        return;
    }
    ctComoGravado(cps1);
    const int codigocps = cps1.field(QStringLiteral("CODIGOCPS")).asInteger();
    // A stay's account lives in its treatment periods: its standard account is the
    // inpatient statement of every period, unless items were posted as an office account.
    if (!propria && ctContaDeInternamento(cps1) && Ganchos_CadCPS().ContaInternamentoSemDialogo) {
        if (!cps2.active())
            cps2.open();
        if (cps2.isEmpty()) {
            Ganchos_CadCPS().ContaInternamentoSemDialogo(*this, QString());
            return;
        }
    }
    const QString principal = ctCampo(&cps1, "PRINCIPAL");
    const QString cnpj = ctCampo(Dados->Empresas, "CNPJ");
    if (!cnpj.isEmpty() && cnpj == ValorParametro("CnpjInstalacaoYolt").trimmed())
        Dados->CalculaTotalCPS();
    if (propria && ctCampo(&cps1, "A_CID").isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Você tem que preencheer o CID-10 para essa cobrança\rPreenchimento Obrigatório"));
        return;
    }
    Dados->FixaPaciente(cps1.field(QStringLiteral("CODIGOPAC")).asString());
    if (ctCampo(Dados->Paciente, "CEP") == QLatin1String("48000000")) {
        ui::Dialogs::information(QStringLiteral("CEP Invalido. Favor entrar na ficha do paciente e substituir o CEP"));
        return;
    }
    // 5. The single item must be the main code; the plan's required fields.
    if (!cps2.active())
        cps2.open();
    if (ItemUnicoDiferenteDoPrincipal(cps2, cps1)) {
        ui::Dialogs::error(QStringLiteral("Impossivel Impressão de CPS\rCodigo Principal diferente de unico codigo cobrado"));
        return;
    }
    posicionaConvenioDoAtendimento();
    db::DataSet& conv = *Dados->Convenio;
    if (!ctObrigatoriosDaConta(cps1))
        return;
    if (ctCampo(&conv, "KCMATRICULA") == QLatin1String("1") && ctCampo(&cps1, "MATRICULA").isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Não é possivel a Impressão sem a Matricula\rFavor Preencher o Campo Matricula"));
        return;
    }
    // 7.-13. under the plan's company and on the filtered items, both put back before the rest.
    const bool saiu = [&]() -> bool {
        EmpresaDaConta empresa;
        empresa.escolhe(principal);
        // 9. Items a professional bills on an individual fee guide; a switched item stays so.
        const int tipo = cps1.field(QStringLiteral("CODIGOPLA")).asInteger();
        const QDateTime dataFatura = cps1.field(QStringLiteral("A_DATA")).asDateTime();
        for (cps2.first(); !cps2.eof(); cps2.next()) {
            if (ctCampo(&cps2, "COBRAR") == QLatin1String("H"))
                continue;
            const QVariantMap regra = [&] {
                db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
                q.setSql(QStringLiteral("SELECT FIRST 1 AMB, EME, INICIO, FIM FROM DEFPROF4 WHERE A_MEDICOS = :M AND CONVENIO = :C"));
                q.param(QStringLiteral("M")).setValue(cps2.field(QStringLiteral("A_MEDICOS")).value());
                q.param(QStringLiteral("C")).setValue(cps1.field(QStringLiteral("CONVENIO")).value());
                q.execute();
                QVariantMap r;
                if (q.next())
                    r = {{QStringLiteral("AMB"), q.value(0)}, {QStringLiteral("EME"), q.value(1)},
                         {QStringLiteral("INICIO"), q.value(2)}, {QStringLiteral("FIM"), q.value(3)}};
                q.close();
                return r;
            }();
            if (regra.isEmpty() || !dataFatura.isValid())
                continue;
            const QDate dia = dataFatura.date();
            const QDate inicio = regra.value(QStringLiteral("INICIO")).toDate(), fim = regra.value(QStringLiteral("FIM")).toDate();
            const bool noPeriodo = inicio.isValid() && fim.isValid() && dia >= inicio && dia <= fim;
            const bool guia = (tipo == 1 && regra.value(QStringLiteral("AMB")).toString().trimmed() == QLatin1String("S")) ||
                              (tipo == 2 && regra.value(QStringLiteral("EME")).toString().trimmed() == QLatin1String("S"));
            if (!noPeriodo || !guia)
                continue;
            if (ui::Dialogs::ask(QStringLiteral("Favor emitir Guia de Honorário Individual para o Profissinal abaixo:\r") +
                                     ctCampo(&cps2, "A_NOME") + QStringLiteral("\r") + QStringLiteral("Procedimento: ") +
                                     ctCampo(&cps2, "NOMEPROCEDIMENTO") + QStringLiteral("\r") +
                                     QStringLiteral("Deseja trocar item da conta, para ser cobrando pelo Profissional?"),
                                 ui::Warning)) {
                cps2.edit();
                cps2.field(QStringLiteral("COBRAR")).setValue(QStringLiteral("H"));
                cps2.post();
            }
        }
        cps2.first();
        // 10. The professional filter; own charges only take every professional's charged items.
        const std::optional<int> medico = ProfissionalDoFiltro(PerguntaFiltroProfissional());
        const bool filtra = medico.has_value() && !propria;
        ItensDaConta itens;
        if (filtra)
            ctReabre(cps2, kLinhaFiltroItens, kItensDoAtendimento, QStringLiteral("AND CPS2.A_MEDICOS = :MEDICO"), *medico);
        else
            ctReabre(cps2, kLinhaFiltroItens, kItensDoAtendimento, kSoCobrados2);
        if (cps2.isEmpty()) {
            ui::Dialogs::error(QStringLiteral("Nenhum dado encontrado. Impossível imprimir"));
            return false;
        }
        ctReabre(*Dados->CPS3, kLinhaFiltroMatMed, kMatMedDoAtendimento, kSoCobrados3);
        if (!principal.isEmpty() &&
            BuscaParametroSistema(QStringLiteral("CONVENIO") + ctCampo(&cps1, "CONVENIO"), QStringLiteral("ChecaCodPrincemCps2"))
                    .trimmed() == QLatin1String("S") &&
            !cps2.locate(QStringLiteral("CODIGOAMB"), principal)) {
            ui::Dialogs::information(QStringLiteral("Código Principal não foi encontrado na conta"));
            return false;
        }
        cps2.first();
        // 13. The statement; the material question.
        PedidoContaCPS pedido;
        pedido.tipoCPS = filtra ? QStringLiteral("CPS de Procedimento") : QString();
        pedido.matMed = !Dados->CPS3->isEmpty() && ui::Dialogs::ask(QStringLiteral("Imprime os Materiais e Medicamentos também?"));
        pedido.direto = CheckBox1->isChecked();
        if (!Ganchos_CadCPS().AbreContaCPS)
            return false;
        Ganchos_CadCPS().AbreContaCPS(*this, pedido);
        return true;
    }();
    if (!saiu)
        return;
    // 8. The stamps of a print that went out.
    ctCarimba(codigocps);
    if (!prontuariototal)
        PerguntaDarAlta();
}
