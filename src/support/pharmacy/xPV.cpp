// Creation, the configuration, the record window and the header's life: include, change,
// save, cancel, delete, the edit guard and the audit box.
#include "support/pharmacy/xPV.h"

#include <QApplication>
#include <QMdiArea>
#include <QTabWidget>

#include "core/xAjudaOnline.h"
#include "core/xParametros.h"
#include "core/xRotinasChaves.h"
#include "core/xRotinasNavegacao.h"
#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeptSubWindow.h"
#include "platform/util/IniFile.h"
#include "printing/xParametrosLidos.h"

// Points at the form from the end of its constructor until its destructor, and is null outside
// that span, so users of it must check for null.
TCad_PV* Cad_PV = nullptr;

namespace {
namespace WS_UNIDADE {

using Janela = ui::KeptSubWindow<TCad_PV>;

// How far back from the generator's last number the window of a fresh form looks.
constexpr qint64 kJanelaUltimos = 6000;

// Accented messages go through fromUtf8, so the source has to stay saved as UTF-8 or the dialogs
// show broken letters.
QString S(const char* texto)
{
    return QString::fromUtf8(texto);
}

// A NOTASAIDA of 0 means that no issue note exists yet, which is the value NovoCabecalho writes,
// and lets the request through. Callers go straight on after this call, so a refusal has to leave
// through refuse rather than return.
void recusaDispensado(int nota)
{
    if (nota != 0)
        ui::Dialogs::refuse(ui::Warning, S("Pedido já Dispensado conf. nota de Saida do Estoque\rnúmero: ") +
                                             QString::number(nota) + S(" . Não pode ser Alterado/Excluido"));
}

QString NomeUsuario(int codigo)
{
    // Code 0 stands for no user and gives an empty name without a query; a code with no matching
    // row also ends as an empty text.
    if (codigo == 0)
        return {};
    return db::scalar(*Dados->conexoes().Fatura, QStringLiteral("SELECT A_NOME FROM USUARIOS WHERE CODIGO = :C"),
                      {{QStringLiteral("C"), codigo}}, Dados->conexoes().TransFatura)
        .toString()
        .trimmed();
}

QString DataHora(const QVariant& v)
{
    return v.isNull() ? QString() : v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

}  // namespace WS_UNIDADE
}  // namespace

// The order matters: the configuration is read first, the datasets are created before the screen,
// and MostraPedido comes only when all of these exist, because it opens PV1, PV2 and PV3 and
// refreshes the header and the buttons.
TCad_PV::TCad_PV(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Cad_PV"));
    setWindowTitle(QStringLiteral("Pedido de Produtos"));
    LeConfiguracao();
    CriaDados();
    CriaItens();
    CriaKits();
    CriaTela();
    LigaCamposCabecalho();
    CarregaListas();
    // The window of a fresh form: the newest request among the generator's last numbers,
    // else the newest of the whole table.
    MostraPedido(UltimoDaJanela());
    // UltimoDaJanela answers 0 when no request lies in its window, which leaves PV1 empty here.
    // MAX over an empty table is null, and then the form simply opens without a record.
    if (PV1->isEmpty()) {
        const QVariant maior = db::scalar(*PV1->database(), QStringLiteral("SELECT MAX(NUMERO) FROM PV1"), {},
                                          PV1->transaction());
        if (!maior.isNull())
            MostraPedido(maior.toLongLong());
    }
    PageControl1->setCurrentWidget(TabPedido);
    Cad_PV = this;
    AtualizaBotoes();
}

TCad_PV::~TCad_PV()
{
    // The shared list goes back to code order for whoever opens it next.
    if (Dados && Dados->Custo)
        Dados->Custo->sql().setLine(1, QStringLiteral("ORDER BY CCUSTO"));
    WS_UNIDADE::Janela::of().forget(this);
    // The pointer is cleared only if it still names this form, so destroying an old form does not
    // wipe the pointer to a newer one.
    if (Cad_PV == this)
        Cad_PV = nullptr;
}

TCad_PV* TCad_PV::Instancia()
{
    return WS_UNIDADE::Janela::of().form;
}

bool TCad_PV::Abre(QMdiArea& area)
{
    auto& j = WS_UNIDADE::Janela::of();
    // CustomizeWindowHint with only the title hint gives the subwindow a caption without the usual
    // system menu and close buttons, so the form is not closed from its title bar.
    const bool novo =
        j.ensure(area, [] { return new TCad_PV; }, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    j.window->showMaximized();
    area.setActiveSubWindow(j.window);
    return novo;
}

void TCad_PV::LeConfiguracao()
{
    // Only a capital "S" switches the option on, after trimming; a lower case "s" or an empty
    // value leaves it off.
    AssinaSolicitacao = BuscaParametroUsuario(QStringLiteral("AssinarSolicitacao"), QStringLiteral("main"))
                            .trimmed() == QLatin1String("S");
    horaapraza = QStringLiteral("00:00");
    cc19 = ParametroAparado("LiberaSaldoMaxporEst");
    cc10 = ParametroAparado("lancatratamento");
    // The INI key counts only when the parameter is empty, and its "1" is translated to the "S"
    // used by the parameters. With the parameter at "N" and the INI at "1", cc10 stays "N".
    if (cc10.isEmpty() && IniConfig &&
        IniConfig->readString(QStringLiteral("main"), QStringLiteral("lancatratamento")).trimmed() == QLatin1String("1"))
        cc10 = QStringLiteral("S");
    SaidaComTratamento = ParametroAparado("SaidaComTratamento");
    NaoModificaPedImpresso = ParametroAparado("NaoModificaPedImpresso");
    xSaldoNegPed = ParametroAparado("SaldoNegPedido");
    TravaCCustoLeito = ParametroAparado("TravaCCustoLeito");
    ChecarTipoSolcitacaoTrans = ParametroAparado("ChecarTipoSolcitacaoTrans");
    BloqueiaMedicacaoTecEnfermagem = ParametroAparado("BloqueiaMedicacaoTecEnfermagem");
    // A missing INI file yields the default, so the lines below need no null test of their own.
    const auto ini = [](util::IniFile* f, const char* chave, const char* padrao) {
        return f ? f->readString(QStringLiteral("main"), QString::fromLatin1(chave), QString::fromLatin1(padrao)).trimmed()
                 : QString::fromLatin1(padrao);
    };
    SemProntuarioInstalacao = ini(IniConfig, "semprontuario", "0") != QLatin1String("0");
    // The two files are joined by OR, and any text other than "0" counts as on. A user's file can
    // therefore switch the mode on for one user, but its "0" cannot undo a "1" set for the
    // installation.
    SemProntuario = SemProntuarioInstalacao || ini(IniUser, "semprontuario", "0") != QLatin1String("0");
    TipoF1Estoque = ini(IniConfig, "tipof1estoque", "").toUpper();
}

void TCad_PV::CriaDados()
{
    auto* banco = Dados->conexoes().Almoxa;
    auto* trans = Dados->conexoes().TransAlmoxa;
    PV1 = new db::DataSet(banco, trans, this);
    PV1->setObjectName(QStringLiteral("PV1"));
    // The header set holds at most the one request whose number is in the parameter. Moving to
    // another request means closing, changing the parameter and opening again, which Requery does.
    PV1->sql().setLines({QStringLiteral("SELECT * FROM PV1"), QStringLiteral("WHERE NUMERO = :NUMERO")});
    PV1->param(QStringLiteral("NUMERO")).setValue(0);
    PV1->setUpdateTable(QStringLiteral("PV1"), QStringLiteral("NUMERO"));
    PV1->setGeneratorField(QStringLiteral("NUMERO"), QStringLiteral("GEN_PV1"));
    xPV1 = new db::DataSource(PV1, this);

    db::DataSet& p = *PV1;
    p.addField(QStringLiteral("NUMERO"), db::FieldType::Integer);
    db::Field& cc = p.addField(QStringLiteral("CCUSTO"), db::FieldType::Integer);
    cc.required = true;
    cc.displayLabel = QStringLiteral("Centro de Custos");
    db::Field& data = p.addField(QStringLiteral("DATA"), db::FieldType::Date);
    data.required = true;
    data.editMask = QStringLiteral("!99/99/9999;1;_");
    // The displayed text carries the weekday, but the text being edited must be the bare
    // dd/MM/yyyy, because the edit mask has room for exactly those ten characters. A null date
    // leaves the text untouched.
    data.onGetText = [](db::Field& f, QString& texto, bool exibe) {
        if (f.isNull())
            return;
        texto = exibe ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(f.asDate(), QStringLiteral("dd/MM/yyyy ddd"))
                      : f.asDate().toString(QStringLiteral("dd/MM/yyyy"));
    };
    p.addField(QStringLiteral("HORA"), db::FieldType::Time).displayFormat = QStringLiteral("hh:nn");
    for (const char* c : {"CODIGO", "A_CODIGO1"})
        p.addField(QString::fromLatin1(c), db::FieldType::Integer).required = true;
    p.addField(QStringLiteral("TIPOSOLPROD"), db::FieldType::String, 1).required = true;

    // The rules hang on the dataset's own events rather than on the buttons, so an edit or post
    // started from a bound control passes through the same guards. Edit and delete share
    // GuardaEdicao.
    p.onNewRecord = [this](db::DataSet&) { NovoCabecalho(); };
    p.beforeEdit = [this](db::DataSet&) { GuardaEdicao(); };
    p.afterEdit = [this](db::DataSet&) { EntraEmAlteracao(); };
    p.beforeDelete = [this](db::DataSet&) { GuardaEdicao(); };
    p.beforePost = [this](db::DataSet&) { AntesDeGravarCabecalho(); };
    p.afterPost = [this](db::DataSet&) { DepoisDeGravarCabecalho(); };
    connect(xPV1, &db::DataSource::recordChanged, this, [this] { MostraCabecalho(); });
    connect(xPV1, &db::DataSource::layoutChanged, this, [this] { MostraCabecalho(); });
    connect(xPV1, &db::DataSource::dataChanged, this, [this](db::Field*) { MostraCabecalho(); });
    connect(xPV1, &db::DataSource::stateChanged, this, [this] { AtualizaBotoes(); });

    auto* fatura = Dados->conexoes().Fatura;
    auto* transFatura = Dados->conexoes().TransFatura;
    Atendimento = new db::DataSet(fatura, transFatura, this);
    // The outer joins keep the attendance visible even when its patient, insurer or doctor row is
    // missing; only the joined names come back null.
    Atendimento->sql().setLines(
        {QStringLiteral("SELECT C.CODIGOCPS, C.CODIGOPLA, C.A_DATAFAT, C.A_HORA, C.DATASAIDA, C.CONVENIO, C.PRINCIPAL,"),
         QStringLiteral("C.A_CID, P.A_NOME AS PACIENTE, V.A_NOME AS NOMECONVENIO, M.A_NOME AS MEDICO FROM CPS1 C"),
         QStringLiteral("LEFT JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC)"),
         QStringLiteral("LEFT JOIN CONVENIO V ON (V.CONVENIO = C.CONVENIO)"),
         QStringLiteral("LEFT JOIN MEDICOS M ON (M.A_MEDICOS = C.MEDRESP)"),
         QStringLiteral("WHERE C.CODIGOCPS = :CODIGOCPS")});
    xAtendimento = new db::DataSource(Atendimento, this);

    Tratamentos = new db::DataSet(fatura, transFatura, this);
    // Besides the treatments still open, the query keeps the one given in TRATAMENTO even if it
    // has ended. Without that second condition, an older request would lose its own treatment from
    // the list.
    Tratamentos->sql().setLines(
        {QStringLiteral("SELECT I.TRATAMENTO, I.CONVENIO, I.A_DATA, T.NOME FROM INTER2 I"),
         QStringLiteral("LEFT JOIN TRATAMENTO T ON (T.TRATAMENTO = I.TRATAMENTO)"),
         QStringLiteral("WHERE I.CODIGOINT = :CODIGOINT AND (I.A_DATAFIM IS NULL OR I.TRATAMENTO = :TRATAMENTO)"),
         QStringLiteral("ORDER BY I.A_DATA")});
    xTratamentos = new db::DataSource(Tratamentos, this);

    Estoques = new db::DataSet(banco, trans, this);
    Estoques->sql().setLines({QStringLiteral("SELECT ESTOQUE, A_NOME, COMPRA, CCUSTO FROM ESTOQUE"),
                              QStringLiteral("WHERE ATIVO = 'S' ORDER BY A_NOME")});
    CentrosCusto = new db::DataSet(banco, trans, this);
    // A cost centre with a null ATIVO counts as active here, whereas the stock room query above
    // accepts only an explicit 'S'.
    CentrosCusto->sql().setLines({QStringLiteral("SELECT CCUSTO, A_NOME FROM CCUSTO"),
                                  QStringLiteral("WHERE ATIVO = 'S' OR ATIVO IS NULL ORDER BY A_NOME")});
}

// This looks at the header alone. A line of PV2 or PV3 can be in edit while this answers false,
// which is why GravarClick and CancelarClick test those sets themselves.
bool TCad_PV::EmEdicao() const
{
    return PV1->active() && (PV1->state() == db::State::Insert || PV1->state() == db::State::Edit);
}

// Answers 0 when no request is loaded, so callers can use 0 as "no number".
qint64 TCad_PV::NumeroAtual() const
{
    if (!PV1->active() || PV1->isEmpty())
        return 0;
    return PV1->field(QStringLiteral("NUMERO")).asLargeInt();
}

// ---------------------------------------------------------------- record window

void TCad_PV::Requery(qint64 numero)
{
    // The grids stay frozen while the header and its lines are read again.
    PV1->disableControls();
    PV2->disableControls();
    PV3->disableControls();
    carregando_ = true;
    // The destructor of Fim clears the flag and enables the controls again even when an open
    // throws; otherwise the grids would stay frozen. It releases them in the reverse order of the
    // freezing.
    struct Fim {
        TCad_PV* f;
        ~Fim()
        {
            f->carregando_ = false;
            f->PV3->enableControls();
            f->PV2->enableControls();
            f->PV1->enableControls();
        }
    } fim{this};
    PV1->close();
    PV1->param(QStringLiteral("NUMERO")).setValue(numero);
    PV1->open();
    // The line sets are opened after the header, so the request they belong to is already loaded,
    // and only if they are closed.
    if (!PV2->active())
        PV2->open();
    if (!PV3->active())
        PV3->open();
}

void TCad_PV::MostraPedido(qint64 numero)
{
    // The header display and the buttons are refreshed by hand after the reload, since they must
    // reflect the row just read. A number with no row is accepted and leaves an empty form, which
    // callers detect with PV1->isEmpty().
    Requery(numero);
    MostraCabecalho();
    AtualizaBotoes();
}

qint64 TCad_PV::UltimoDaJanela()
{
    db::Database& banco = *PV1->database();
    // A step of 0 reads the generator without advancing it. With the generator at 50000, the
    // search covers numbers from 44000 upwards, which avoids reading the whole table; 0 is
    // returned when that range holds no request.
    const qint64 gerador = db::nextGeneratorValue(banco, QStringLiteral("GEN_PV1"), 0, PV1->transaction());
    const QVariant maior =
        db::scalar(banco, QStringLiteral("SELECT MAX(NUMERO) FROM PV1 WHERE NUMERO >= :MINIMO"),
                   {{QStringLiteral("MINIMO"), gerador - WS_UNIDADE::kJanelaUltimos}}, PV1->transaction());
    return maior.isNull() ? 0 : maior.toLongLong();
}

// The tag selects the move: 1 first, 2 previous, 3 next, 4 last. Any other tag does nothing, and
// neither does a click while the header is being edited, so a reload cannot discard pending
// changes.
void TCad_PV::Button1Click(int tag)
{
    namespace x = WS_UNIDADE;
    if (EmEdicao())
        return;
    const qint64 atual = NumeroAtual();
    db::Database& banco = *PV1->database();
    db::Transaction* trans = PV1->transaction();
    // The neighbour's number through the shared filters, read as one value.
    const auto numeroDe = [&](const FiltroRegistro& filtro) -> qint64 {
        const QVariant v = db::scalar(banco, QStringLiteral("SELECT NUMERO FROM PV1 ") + filtro.linha, filtro.valores,
                                      trans);
        return v.isNull() ? 0 : v.toLongLong();
    };
    qint64 alvo = 0;
    QString aviso;
    switch (tag) {
    case 1:
        alvo = numeroDe(FiltroPrimeiro(QStringLiteral("NUMERO"), QStringLiteral("PV1")));
        break;
    case 2:
        alvo = numeroDe(FiltroAnterior(QStringLiteral("NUMERO"), QStringLiteral("PV1"), atual));
        if (alvo == 0)
            aviso = x::S("Atenção vc Já esta no Inicio do Arquivo");
        break;
    case 3:
        alvo = numeroDe(FiltroProximo(QStringLiteral("NUMERO"), QStringLiteral("PV1"), atual));
        if (alvo == 0)
            aviso = x::S("Atenção vc Já esta no Final do Arquivo");
        break;
    case 4:
        alvo = numeroDe(FiltroUltimoExistente(QStringLiteral("NUMERO"), QStringLiteral("PV1"),
                                              QStringLiteral("GEN_PV1"), &banco, trans));
        if (alvo == 0)
            aviso = x::S("Atenção vc Já esta no Inicio do Arquivo");
        break;
    default:
        return;
    }
    // With no neighbour found, the current request is read again. On request 120 with none after
    // it, tag 3 leaves alvo at 0, so 120 is reloaded and the end-of-file warning follows once the
    // screen is up to date.
    MostraPedido(alvo != 0 ? alvo : atual);
    if (!aviso.isEmpty())
        ui::Dialogs::warning(aviso);
}

void TCad_PV::BuscaCodigoClick()
{
    if (EmEdicao())
        return;
    const std::optional<QString> resposta = ui::Dialogs::inputQuery(QStringLiteral("Ir Para"), QStringLiteral("Codigo..."));
    if (!resposta)
        return;
    const QString texto = TiraAcentos(resposta->trimmed());
    bool ok = false;
    const qint64 numero = texto.toLongLong(&ok);
    // An empty, non-numeric, zero or negative answer is dropped without a message. "12a" fails the
    // conversion and leaves the shown request as it was.
    if (texto.isEmpty() || !ok || numero <= 0)
        return;
    // The number is checked before the form moves, so an unknown one produces a message instead of
    // an empty form; the form then goes to the newest request in the window.
    const QVariant achado = db::scalar(*PV1->database(), QStringLiteral("SELECT NUMERO FROM PV1 WHERE NUMERO = :N"),
                                       {{QStringLiteral("N"), numero}}, PV1->transaction());
    if (achado.isNull()) {
        ui::Dialogs::information(WS_UNIDADE::S("Solicitação não encontrada, ou não disponível pro seu usuário, caso "
                                                "não tenha sido realizada pelo mesmo!"));
        MostraPedido(UltimoDaJanela());
        return;
    }
    MostraPedido(numero);
}

void TCad_PV::BuscaPrescricaoClick()
{
    if (EmEdicao())
        return;
    const std::optional<QString> resposta =
        ui::Dialogs::inputQuery(WS_UNIDADE::S("Ir p/ Prescrição"), QStringLiteral("Codigo..."));
    if (!resposta)
        return;
    bool ok = false;
    const int prescricao = TiraAcentos(resposta->trimmed()).toInt(&ok);
    if (!ok || prescricao <= 0)
        return;
    // One prescription can have several requests, and MIN picks the lowest-numbered one. Over no
    // rows, MIN still returns a row holding null, which is the "not requested yet" case below.
    const QVariant achado =
        db::scalar(*PV1->database(), QStringLiteral("SELECT MIN(NUMERO) FROM PV1 WHERE PRESCRICAO = :P"),
                   {{QStringLiteral("P"), prescricao}}, PV1->transaction());
    if (achado.isNull()) {
        ui::Dialogs::warning(WS_UNIDADE::S("Prescrição ainda não Solicitada via Pedido"));
        return;
    }
    MostraPedido(achado.toLongLong());
    // The request may have been deleted by another workstation between the search and the reload,
    // so the result is checked once more.
    if (PV1->isEmpty()) {
        ui::Dialogs::warning(WS_UNIDADE::S("Registro não Encontrado!"));
        MostraPedido(UltimoDaJanela());
    }
}

// ---------------------------------------------------------------- include, change, save, cancel

void TCad_PV::IncluirClick()
{
    PageControl1->setCurrentWidget(TabPedido);
    if (EmEdicao())
        return;
    if (!Estoques->active())
        Estoques->open();
    CarregaListas();
    // append fires onNewRecord, so NovoCabecalho has filled the defaults before the focus is set.
    // The lists are loaded first so that they are ready for those defaults.
    PV1->append();
    if (!SemProntuario)
        EditCCusto->setFocus();
    else
        GradeItens->setFocus();
}

void TCad_PV::NovoCabecalho()
{
    db::DataSet& p = *PV1;
    const QDateTime agora = QDateTime::currentDateTime();
    // Only shown: the stored number is drawn from the generator when the row is written.
    p.field(QStringLiteral("NUMERO")).setValue(ProximoCodigo(QStringLiteral("GEN_PV1"), p.database()));
    p.field(QStringLiteral("DATA")).setValue(agora.date());
    p.field(QStringLiteral("HORA")).setValue(agora.time());
    p.field(QStringLiteral("NOTASAIDA")).setValue(0);
    p.field(QStringLiteral("IMPRESSO")).setValue(QStringLiteral("N"));
    p.field(QStringLiteral("CODIGO")).setValue(Dados->UsuarioLogado());
    p.field(QStringLiteral("CODIGOINT")).setValue(0);
    p.field(QStringLiteral("DATA1")).setValue(agora);
    p.field(QStringLiteral("URGENCIA")).setValue(QStringLiteral("N"));
    p.field(QStringLiteral("A_CODIGO1")).setValue(Dados->UsuarioLogado());
    // The stock room is settled in steps: the user's INI value, or 1 without one, and then the
    // parameter estoquepadrao on top when it is filled. Text that is not a number becomes 0, which
    // AntesDeGravarCabecalho refuses on saving.
    const int estoque = IniUser ? IniUser->readString(QStringLiteral("main"), QStringLiteral("estoque"),
                                                      QStringLiteral("1")).trimmed().toInt()
                                : 1;
    p.field(QStringLiteral("ESTOQUE")).setValue(estoque);
    p.field(QStringLiteral("TIPOSOLPROD")).setValue(QStringLiteral("1"));
    const QString centro = BuscaParametroUsuario(QStringLiteral("centroDeCusto"), QStringLiteral("main")).trimmed();
    const QString ccIni = IniUser ? IniUser->readString(QStringLiteral("main"), QStringLiteral("ccusto")).trimmed()
                                  : QString();
    // A cost centre already present is kept. Otherwise the user parameter wins over the INI value,
    // and with neither the field stays unset, although CriaDados marks it as required.
    if (p.field(QStringLiteral("CCUSTO")).asInteger() < 1) {
        if (!centro.isEmpty())
            p.field(QStringLiteral("CCUSTO")).setValue(centro.toInt());
        else if (!ccIni.isEmpty())
            p.field(QStringLiteral("CCUSTO")).setValue(ccIni.toInt());
    }
    const QString padrao = BuscaParametroUsuario(QStringLiteral("estoquepadrao"), QStringLiteral("main")).trimmed();
    if (!padrao.isEmpty())
        p.field(QStringLiteral("ESTOQUE")).setValue(padrao.toInt());
    // The type follows the request's own stock room once it is settled: one that does not
    // buy and serves a cost centre sends its requests as transfers.
    if (ChecarTipoSolcitacaoTrans == QLatin1String("S")) {
        db::Statement q(*p.database(), p.transaction());
        q.setSql(QStringLiteral("SELECT COMPRA, CCUSTO FROM ESTOQUE WHERE ESTOQUE = :E"));
        q.param(QStringLiteral("E")).setValue(p.field(QStringLiteral("ESTOQUE")).asInteger());
        q.execute();
        // Both conditions are needed. COMPRA "N" with cost centre 12 changes the type from "1" to
        // "4"; COMPRA "S", or a cost centre that is null or 0, keeps "1".
        if (q.next() && q.value(0).toString().trimmed() == QLatin1String("N") && q.value(1).toInt() > 0)
            p.field(QStringLiteral("TIPOSOLPROD")).setValue(QStringLiteral("4"));
        q.close();
    }
}

void TCad_PV::AlterarClick()
{
    PageControl1->setCurrentWidget(TabPedido);
    if (EmEdicao() || PV1->isEmpty())
        return;
    // This test stops a printed request whatever NaoModificaPedImpresso says; that parameter
    // matters only in GuardaEdicao, which other ways into editing also reach.
    if (PV1->field(QStringLiteral("IMPRESSO")).asString().trimmed() == QLatin1String("S")) {
        ui::Dialogs::warning(WS_UNIDADE::S("Nenhum usuário do sistema Médico\restá autorizado a alterar um pedido "
                                            "depois de impresso.\rSomente os usuários da farmácia podem ter esse nível "
                                            "de acesso"));
        return;
    }
    // edit runs GuardaEdicao first, and only if that does not refuse does EntraEmAlteracao stamp
    // the change.
    PV1->edit();
}

// This has to run after the guard, because A_CODIGO1 is the very field GuardaEdicao compares with
// the logged user. Stamping it earlier would make every user look like the owner.
void TCad_PV::EntraEmAlteracao()
{
    PV1->field(QStringLiteral("A_CODIGO1")).setValue(Dados->UsuarioLogado());
    PV1->field(QStringLiteral("DATA2")).setValue(QDateTime::currentDateTime());
}

void TCad_PV::GravarClick()
{
    PageControl1->setCurrentWidget(TabPedido);
    // Pending lines are posted before the header because the header's afterPost reloads the form
    // through MostraPedido.
    if (PV3->active() && (PV3->state() == db::State::Insert || PV3->state() == db::State::Edit))
        PV3->post();
    if (PV2->active() && (PV2->state() == db::State::Insert || PV2->state() == db::State::Edit))
        PV2->post();
    if (EmEdicao())
        PV1->post();
}

void TCad_PV::AntesDeGravarCabecalho()
{
    namespace x = WS_UNIDADE;
    db::DataSet& p = *PV1;
    if (p.field(QStringLiteral("CODIGOINT")).isNull())
        p.field(QStringLiteral("CODIGOINT")).setValue(0);
    if (p.state() == db::State::Insert)
        p.field(QStringLiteral("NUMERO")).setValue(ProximoCodigo(QStringLiteral("GEN_PV1"), p.database()));
    // The treatment is demanded only when the parameter is "S", the request has a loaded
    // attendance and its CODIGOPLA is 3. A null TRATAMENTO reads as 0 and is refused too.
    // GuardaEdicao repeats the same condition, so change both together.
    if (SaidaComTratamento == QLatin1String("S") && ComAtendimento() && Atendimento->active() &&
        !Atendimento->isEmpty() && Atendimento->field(QStringLiteral("CODIGOPLA")).asInteger() == 3 &&
        p.field(QStringLiteral("TRATAMENTO")).asInteger() == 0)
        ui::Dialogs::refuse(ui::Warning, x::S("É obrigatório a escolha de um tratamento para paciente internado.de "
                                              "acordo como parametro \"SaidaComTratamento\""));
    if (p.field(QStringLiteral("ESTOQUE")).asInteger() <= 0)
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("Favor informa o Estoque"));
    // GuardaEdicao judged the values loaded when editing began. The stored row is asked again here
    // because the request may have been dispensed while the user was typing.
    GuardaDispensadoGravado();
    if (p.state() == db::State::Insert) {
        // The hour is taken again at the save, replacing the one from NovoCabecalho, so it tells
        // when the request was written and not when the form was opened for it.
        p.field(QStringLiteral("HORA")).setValue(QTime::currentTime());
        // The generator draws the stored number at post: the preview is not relied on.
        p.field(QStringLiteral("NUMERO")).clear();
    }
}

// Commits and then runs the follow-up step. If that step leads to another post, the nested call
// returns at once, so commits and reloads do not recurse. Fim lowers the flag even when the commit
// or the step throws.
void TCad_PV::ConfirmaGravacao(const std::function<void()>& depois)
{
    if (posGravacao_)
        return;
    posGravacao_ = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{posGravacao_};
    // This is the transaction PV1 was created on, so the commit covers all work pending in it, not
    // just the row that was posted.
    Dados->conexoes().TransAlmoxa->commitWork();
    depois();
}

void TCad_PV::DepoisDeGravarCabecalho()
{
    ConfirmaGravacao([this] {
        // Found again by the key its insert drew, not by date, hour, user and cost centre:
        // another workstation may have saved a twin header meanwhile.
        const qint64 numero = PV1->field(QStringLiteral("NUMERO")).asLargeInt();
        MostraPedido(numero);
        // If the saved request is no longer there on the reload, the form falls back to the newest
        // one instead of staying blank.
        if (PV1->isEmpty())
            MostraPedido(UltimoDaJanela());
    });
}

void TCad_PV::DepoisDeGravarLinha(db::DataSet& linhas, const char* chave)
{
    ConfirmaGravacao([this, &linhas, chave] {
        // In a batch each line is still committed, but the reload is left to EmLote, which does it
        // once at the end.
        if (emLote_)
            return;
        // The key is copied before the close, because the current row is gone afterwards. The
        // cursor then returns to that line, or to the last one when the key is null or not found.
        const QVariant sequencia = linhas.field(QString::fromLatin1(chave)).value();
        linhas.close();
        linhas.open();
        if (sequencia.isNull() || !linhas.locate(QString::fromLatin1(chave), sequencia))
            linhas.last();
    });
}

// Runs several line operations with the PV2 grid frozen and a single reload at the end. The former
// flag is kept so that calls can nest: an inner batch restores true and skips the reload, and only
// the outermost one reads PV2 again.
void TCad_PV::EmLote(const std::function<void()>& passo)
{
    const bool antes = emLote_;
    emLote_ = true;
    PV2->disableControls();
    struct Fim {
        TCad_PV* f;
        bool antes;
        ~Fim()
        {
            f->emLote_ = antes;
            f->PV2->enableControls();
            if (!antes && f->PV2->active()) {
                f->PV2->close();
                f->PV2->open();
            }
        }
    } fim{this, antes};
    passo();
}

void TCad_PV::CancelarClick()
{
    PageControl1->setCurrentWidget(TabPedido);
    // The lines are cancelled before the header they belong to, and only sets in insert or edit
    // are touched.
    for (db::DataSet* ds : {PV3, PV2, PV1})
        if (ds->active() && (ds->state() == db::State::Insert || ds->state() == db::State::Edit))
            ds->cancel();
    const qint64 ultimo =
        db::nextGeneratorValue(*PV1->database(), QStringLiteral("GEN_PV1"), 0, PV1->transaction());
    MostraPedido(ultimo);
}

// ---------------------------------------------------------------- delete

void TCad_PV::ExcluirClick()
{
    PageControl1->setCurrentWidget(TabPedido);
    if (EmEdicao() || PV1->isEmpty())
        return;
    // The deletion below uses plain SQL and so does not fire PV1's beforeDelete; the guard has to
    // be called by hand. Calling it before the question spares the user a confirmation that would
    // be refused.
    GuardaEdicao();
    if (ui::Dialogs::message(ui::Confirmation, QStringLiteral("Deseja apagar o Registro?"),
                             {ui::Button::Ok, ui::Button::Cancel}) != ui::Button::Ok)
        return;
    // The lines go with their header in one transaction: none is left without a request.
    const qint64 numero = NumeroAtual();
    db::Database& banco = *PV1->database();
    db::Transaction* trans = PV1->transaction();
    const QVariantMap chave{{QStringLiteral("N"), numero}};
    try {
        // The confirmation box may have stood open for a while, so the stored row is checked
        // again. The lock taken there lasts until the commit or rollback, which keeps other
        // transactions from changing the header during the deletes.
        GuardaDispensadoGravado();
        db::exec(banco, QStringLiteral("DELETE FROM PV3 WHERE NUMERO = :N"), chave, trans);
        db::exec(banco, QStringLiteral("DELETE FROM PV2 WHERE NUMERO = :N"), chave, trans);
        db::exec(banco, QStringLiteral("DELETE FROM PV1 WHERE NUMERO = :N"), chave, trans);
        trans->commitWork();
    } catch (...) {
        // A refusal from the guard comes this way as well. The rollback undoes any lines already
        // deleted, the request is shown again as stored, and the error goes on to the caller.
        trans->rollbackWork();
        MostraPedido(numero);
        throw;
    }
    // The form moves to the next lower number: after deleting 120 between 118 and 125 it shows
    // 118. When the lowest request was deleted, it shows the newest in the window.
    const QVariant anterior = db::scalar(banco, QStringLiteral("SELECT MAX(NUMERO) FROM PV1 WHERE NUMERO < :N"),
                                         chave, trans);
    MostraPedido(anterior.isNull() ? UltimoDaJanela() : anterior.toLongLong());
}

// ---------------------------------------------------------------- the guard

void TCad_PV::GuardaDispensadoGravado()
{
    if (!PV1->active() || PV1->isEmpty() || PV1->state() == db::State::Insert)
        return;
    // Reads the table and not the loaded field. WITH LOCK holds the row until the transaction
    // ends, so the answer remains true up to the commit of the caller. A null note or a missing
    // row converts to 0 and passes.
    WS_UNIDADE::recusaDispensado(db::scalar(*PV1->database(),
                                            QStringLiteral("SELECT NOTASAIDA FROM PV1 WHERE NUMERO = :N WITH LOCK"),
                                            {{QStringLiteral("N"), NumeroAtual()}}, PV1->transaction())
                                     .toInt());
}

void TCad_PV::GuardaEdicao()
{
    namespace x = WS_UNIDADE;
    if (!PV1->active() || PV1->isEmpty() || PV1->state() == db::State::Insert)
        return;
    db::DataSet& p = *PV1;
    // The issue note is tested before the owner, so a dispensed request is refused to its owner
    // too.
    x::recusaDispensado(p.field(QStringLiteral("NOTASAIDA")).asInteger());
    // The owner is the user in A_CODIGO1, the last one to change the request, and not the one in
    // CODIGO, who included it.
    const int dono = p.field(QStringLiteral("A_CODIGO1")).asInteger();
    if (dono == Dados->UsuarioLogado()) {
        if (p.field(QStringLiteral("ESTOQUE")).asInteger() <= 0)
            ui::Dialogs::refuse(ui::Warning, QStringLiteral("Favor informa o Estoque"));
        if (SaidaComTratamento == QLatin1String("S") && ComAtendimento() && Atendimento->active() &&
            !Atendimento->isEmpty() && Atendimento->field(QStringLiteral("CODIGOPLA")).asInteger() == 3 &&
            p.field(QStringLiteral("TRATAMENTO")).asInteger() == 0)
            ui::Dialogs::refuse(ui::Warning, x::S("É obrigatório a escolha de um tratamento para paciente "
                                                  "internado.\rde acordo como parametro \"SaidaComTratamento\""));
        if (p.field(QStringLiteral("IMPRESSO")).asString().trimmed() == QLatin1String("S") &&
            NaoModificaPedImpresso == QLatin1String("S"))
            ui::Dialogs::refuse(ui::Warning, x::S("Pedido já Impresso. Se necessário realizar outro pedido"));
        return;
    }
    // Another user is refused in either case; ASS_GERENTE only decides which message is shown, 0
    // or null giving the owner's name and a positive value the signature text.
    if (p.field(QStringLiteral("ASS_GERENTE")).asInteger() <= 0) {
        // The nickname is optional: if the Vendedor set is missing, closed or empty, the message
        // goes out without it.
        const QString apelido = Dados->Vendedor && Dados->Vendedor->active() && !Dados->Vendedor->isEmpty()
                                    ? Dados->Vendedor->field(QStringLiteral("APELIDO")).asString().trimmed()
                                    : QString();
        ui::Dialogs::refuse(ui::Information, x::S("Atenção! Esse pedido não foi feito por você ") + apelido +
                                                 QStringLiteral("\r") + x::S("Esse pedido foi feito pelo usuário ") +
                                                 x::NomeUsuario(dono) +
                                                 x::S("Somente o usuário que fez o pedido pode alterar"));
    }
    ui::Dialogs::refuse(ui::Warning,
                        x::S("Pedido já Assinado Digitalmente Impossível Editar. Se necessário realizar outro pedido"));
}

// ---------------------------------------------------------------- audit, help

void TCad_PV::AuditoriaClick()
{
    namespace x = WS_UNIDADE;
    if (EmEdicao() || PV1->isEmpty())
        return;
    db::DataSet& p = *PV1;
    const int codigo = p.field(QStringLiteral("CODIGO")).asInteger();
    const QString inclusao = x::NomeUsuario(codigo);
    // Without an including user the box stops at the inclusion date and leaves out the details of
    // the last change.
    if (codigo == 0) {
        ui::Dialogs::information(x::S("Responsável pela inclusão:") + inclusao + QStringLiteral("\r") +
                                 x::S("Data da Inclusão:") + x::DataHora(p.field(QStringLiteral("DATA1")).value()));
        return;
    }
    ui::Dialogs::information(x::S("Responsável pela inclusão:") + inclusao + QStringLiteral("\r") +
                             x::S("Data da Inclusão.:") + x::DataHora(p.field(QStringLiteral("DATA1")).value()) +
                             QStringLiteral("\r") + x::S("Responsável pela Ult. Alteração:") +
                             x::NomeUsuario(p.field(QStringLiteral("A_CODIGO1")).asInteger()) + QStringLiteral("\r") +
                             x::S("Data da Alteração:") + x::DataHora(p.field(QStringLiteral("DATA2")).value()));
}

void TCad_PV::AjudaClick()
{
    AbreAjudaOnline(237);
}

// ---------------------------------------------------------------- activation

void TCad_PV::Ativa()
{
    // The shared list of the main data module, by name while this form shows it.
    if (db::DataSet* cc = Dados->Custo) {
        // Ativa, Desativa and the destructor replace the sort order by position, so ORDER BY must
        // remain at line index 1 of the shared query.
        cc->sql().setLine(1, QStringLiteral("ORDER BY A_NOME"));
        cc->reopen();
    }
    CarregaListas();
    AtualizaBotoes();
}

void TCad_PV::Desativa()
{
    if (db::DataSet* cc = Dados->Custo) {
        // A new select text closes the list: it is opened again when it was open.
        const bool aberto = cc->active();
        cc->sql().setLine(1, QStringLiteral("ORDER BY CCUSTO"));
        if (aberto)
            cc->open();
    }
}
