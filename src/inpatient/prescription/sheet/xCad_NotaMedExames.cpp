// The exam, procedure and interconsultation orders of the prescription (NotaMed3 on the
// "Solicitação" page): the row's defaults, the code and material checks, the guards, the
// post rules and the SUS posting of a new exam, charged once.
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/xParametros.h"
#include "data/agenda/xAgendaComum.h"
#include "data/agenda/xProcedimentoPaciente.h"
#include "data/xCobrancaExame.h"
#include "data/xDados.h"
#include "inpatient/prescription/sheet/xCad_NotaMed_p.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DataGridModel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridColumn.h"
#include "printing/xParametrosLidos.h"

namespace {
namespace WS_UNIDADE {

// The header's attendance as the exam rules read it: plan, patient, date, type.
struct AtendimentoExame {
    int codigocps = 0;
    int convenio = 0;
    qint64 paciente = 0;
    // CODIGOAMBExameValidate counts the patient's age at this date, not at today's.
    QDate data;
    int tipo = 0;
};

// Reads the attendance with one select. A column missing from the returned map converts to 0 or to
// an invalid date, so a missing value raises no error here.
AtendimentoExame leAtendimento(TDados& d, int codigocps)
{
    AtendimentoExame a;
    a.codigocps = codigocps;
    const QVariantMap r = agenda::Linha(
        d, QStringLiteral("SELECT CONVENIO, CODIGOPAC, A_DATAFAT, CODIGOPLA FROM CPS1 WHERE CODIGOCPS = :C"),
        {{QStringLiteral("C"), codigocps}});
    a.convenio = r.value(QStringLiteral("CONVENIO")).toInt();
    a.paciente = r.value(QStringLiteral("CODIGOPAC")).toLongLong();
    a.data = r.value(QStringLiteral("A_DATAFAT")).toDate();
    a.tipo = r.value(QStringLiteral("CODIGOPLA")).toInt();
    return a;
}

// Reads the plan row dados_.Convenio currently stands on, so agenda::PosicionaConvenio has to run
// first. With that dataset closed or empty the result is a null QVariant, which toInt turns into
// 0, so a test such as FROMCONVENIO equal to 10 fails.
QVariant campoConvenio(TDados& d, const char* coluna)
{
    db::DataSet& c = *d.Convenio;
    return c.active() && !c.isEmpty() ? c.field(QString::fromLatin1(coluna)).value() : QVariant();
}

// Each text is both the caption of a button and the value PosologiaExameClick writes to POSOLOGIA,
// so changing a caption here changes what is stored.
const char* const intervalos[] = {"Diário", "1/1 h", "4/4 hs", "12/12 h", "Se necessário", "2/2 h",
                                  "6/6 h", "24 h", "A.C.M.", "3/3 h", "8/8 h", "Após Almoço",
                                  "Em Jejum", "À noite", "Manhã", "Sistemático"};

}  // namespace WS_UNIDADE
}  // namespace

// The first matching rule wins: the plan's name, then fromConvenio 10, then the CBHPM table, then
// the default codes. With torax true, fromConvenio 10 and toraxSUSAlternativo false the result is
// 04030170, even when temTabCbhpm is true.
QString CodigoExameRapido(bool torax, const QString& nomeConvenio, int fromConvenio, bool temTabCbhpm,
                          bool toraxSUSAlternativo)
{
    // Tested before fromConvenio, so a plan whose name starts this way keeps these codes even when
    // its fromConvenio is 10. The comparison is case-sensitive; only surrounding blanks are
    // ignored.
    if (nomeConvenio.trimmed().startsWith(QLatin1String("PLANSERV")))
        return torax ? QStringLiteral("32050178") : QStringLiteral("20010010");
    if (fromConvenio == 10)
        return torax ? (toraxSUSAlternativo ? QStringLiteral("04030153") : QStringLiteral("04030170"))
                     : QStringLiteral("11020036");
    if (temTabCbhpm)
        return torax ? QStringLiteral("40805018") : QStringLiteral("40101010");
    return torax ? QStringLiteral("32050038") : QStringLiteral("20010010");
}

QString CodigoDoPacoteSelecionavel(const QString& entrada)
{
    // A ten-character code loses its first two characters: 0204030170 becomes 04030170, which fits
    // the eight characters of CODIGOAMB. An entry of any other length is returned unchanged.
    return entrada.size() == 10 ? entrada.mid(2, 8) : entrada;
}

// Needs the datasets of CriaDados and the page and its grid to exist already. The events assigned
// here replace those CriaDados gave NotaMed3; its afterDelete is left as it was, so a deletion
// still goes through ReabreMantendo.
void TCad_NotaMed::CriaExames()
{
    namespace x = WS_UNIDADE;
    db::DataSet& n3 = *NotaMed3;
    // The four calculated fields are not columns the form writes to NOTAMED3: onCalcFields fills
    // them from CODIGOSERV and MATERIAL. The grid shows A_NOME and NOME.
    n3.addField(QStringLiteral("A_NOME"), db::FieldType::String, 200, db::FieldKind::Calculated);
    n3.addField(QStringLiteral("GRUPOSUS"), db::FieldType::String, 2, db::FieldKind::Calculated);
    n3.addField(QStringLiteral("JUS"), db::FieldType::String, 1, db::FieldKind::Calculated);
    n3.addField(QStringLiteral("NOME"), db::FieldType::String, 60, db::FieldKind::Calculated);
    // The middle 0 of the mask keeps the punctuation out of the value: 17.12.001-2 is held as
    // 17120012, which fits the size of 8 and matches the unpunctuated codes compared elsewhere.
    n3.addField(QStringLiteral("CODIGOAMB"), db::FieldType::String, 8).editMask = QStringLiteral("99.99.999-9;0;_");
    n3.addField(QStringLiteral("MATERIAL"), db::FieldType::Integer);
    // The joined names are read from the catalogue for each row fetched.
    n3.onCalcFields = [this](db::DataSet& ds) {
        // A row without a service or without a material skips the matching select, so each
        // calculation costs at most two.
        const QVariant servico = ds.field(QStringLiteral("CODIGOSERV")).value();
        if (!servico.isNull()) {
            const QVariantMap r = agenda::Linha(
                dados_, QStringLiteral("SELECT A_NOME, GRUPOSUS, JUSTIFICATIVA FROM SERVICOS WHERE CODIGOSERV = :S"),
                {{QStringLiteral("S"), servico}});
            ds.field(QStringLiteral("A_NOME")).setValue(r.value(QStringLiteral("A_NOME")));
            ds.field(QStringLiteral("GRUPOSUS")).setValue(r.value(QStringLiteral("GRUPOSUS")));
            ds.field(QStringLiteral("JUS")).setValue(r.value(QStringLiteral("JUSTIFICATIVA")));
        }
        const QVariant material = ds.field(QStringLiteral("MATERIAL")).value();
        if (!material.isNull())
            ds.field(QStringLiteral("NOME")).setValue(
                agenda::Valor(dados_, QStringLiteral("SELECT NOME FROM MATCOLETA WHERE INDICE = :I"),
                              {{QStringLiteral("I"), material}}));
    };
    // Takes the place of the handler that copied A_NOTAMED, so NotaMed3NewRecord has to copy that
    // link itself.
    n3.onNewRecord = [this](db::DataSet& ds) { NotaMed3NewRecord(ds); };
    n3.beforeInsert = [this](db::DataSet&) { NotaMed3BeforeInsert(); };
    n3.beforeEdit = [this](db::DataSet&) { NotaMed3BeforeEdit(); };
    // Every edit stamps A_DATA1 again, so the row follows a header DATAHORA changed since the exam
    // was entered.
    n3.afterEdit = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("A_DATA1")).setValue(NotaMed->field(QStringLiteral("DATAHORA")).value());
    };
    n3.beforeDelete = [this](db::DataSet&) { NotaMed3BeforeDelete(); };
    n3.beforePost = [this](db::DataSet& ds) { NotaMed3BeforePost(ds); };
    // ReabreMantendo no longer runs after a post of this dataset, so NotaMed3AfterPost has to
    // commit, reopen and reposition by itself.
    n3.afterPost = [this](db::DataSet& ds) { NotaMed3AfterPost(ds); };
    n3.field(QStringLiteral("CODIGOAMB")).onValidate = [this](db::Field& f) { CODIGOAMBExameValidate(f); };
    n3.field(QStringLiteral("MATERIAL")).onValidate = [this](db::Field& f) { MATERIALExameValidate(f); };

    // The grid's columns in their order.
    d_->GridExames->gridModel()->clearColumns();
    // New rows come from append() calls such as the one in BotaoIncluirExameClick, not from the
    // grid.
    d_->GridExames->allowAppend = false;
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
    } colunas[] = {{"CODIGOAMB", "Cod. AMB", 80},     {"A_NOME", "Procedimento", 250}, {"POSOLOGIA", "Posologia", 100},
                   {"PROGRAMADO", "Programado p/", 110}, {"MATERIAL", "Material", 60},  {"NOME", "Nome Material", 150},
                   {"SELECAO", "Imprimir", 50},        {"DATACOLETA", "Coleta", 110},   {"URGENTE", "Urgente", 50},
                   {"USERCOLETA", "Usuário Coleta", 80}, {"OBS1", "Observação", 150}};
    for (const auto& c : colunas) {
        ui::GridColumn& col = d_->GridExames->addColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
        const QString campo = QString::fromLatin1(c.campo);
        // A_NOME and NOME are calculated, and a filled USERCOLETA is what the edit and delete
        // guards refuse on, so these columns must not be typed into.
        col.readOnly = campo == QLatin1String("A_NOME") || campo == QLatin1String("NOME") ||
                       campo == QLatin1String("DATACOLETA") || campo == QLatin1String("USERCOLETA");
        if (campo == QLatin1String("POSOLOGIA"))
            col.pickList = {QStringLiteral("Diário"), QStringLiteral("Se necessário"), QStringLiteral("A critério Médico"),
                            QStringLiteral("1/1 h"),  QStringLiteral("2/2 h"),         QStringLiteral("3/3 h"),
                            QStringLiteral("4/4 h"),  QStringLiteral("6/6 h"),         QStringLiteral("8/8 h"),
                            QStringLiteral("12/12 h"), QStringLiteral("24 h"),         QStringLiteral("Em Jejum"),
                            QStringLiteral("Após Almoço"), QStringLiteral("À Noite"),  QStringLiteral("Manhã"),
                            QStringLiteral("Sistemático")};
        if (campo == QLatin1String("SELECAO") || campo == QLatin1String("URGENTE"))
            col.pickList = {QStringLiteral("S"), QStringLiteral("N")};
    }

    // The page's buttons, the interval options and the justification under the grid.
    auto* pagina = qobject_cast<QVBoxLayout*>(d_->PaginaSolicitacao->layout());
    auto* barra = new QHBoxLayout;
    auto botao = [&](const QString& texto, const char* nome, const QString& dica = {}) {
        auto* b = new QPushButton(texto, d_->PaginaSolicitacao);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(dica);
        barra->addWidget(b);
        return b;
    };
    d_->BotaoIncluirExame = botao(QStringLiteral("Incluir"), "BotaoIncluirExame");
    d_->BotaoExcluirExame = botao(QStringLiteral("Apagar Item"), "BotaoExcluirExame");
    d_->BotaoApagarTudoExames = botao(QStringLiteral("Apagar Tudo"), "BotaoApagarTudoExames",
                                  QStringLiteral("Apagar todos os Itens"));
    d_->BotaoGravaExame = botao(QStringLiteral("Salvar"), "BotaoGravaExame");
    d_->IncluirExame = botao(QStringLiteral("Descrição do Procedimento"), "IncluirExame",
                         QStringLiteral("Descrição do Procedimento"));
    d_->PacoteExame = botao(QStringLiteral("Kit"), "PacoteExame", QStringLiteral("Kit de Procedimento (Ctrl + Ins)"));
    d_->ExcluirExame = botao(QStringLiteral("Excluir"), "ExcluirExame", QStringLiteral("Excluir Item"));
    d_->SpeedButton18 = botao(QStringLiteral("?"), "SpeedButton18", QStringLiteral("Orientação do Procedimento"));
    d_->SpeedButton17 = botao(QStringLiteral("Pacotes"), "SpeedButton17",
                          QStringLiteral("Inserir procedimentos de pacotes selecionáveis."));
    d_->BitBtn42 = botao(QStringLiteral("E.C.G."), "BitBtn42");
    d_->BitBtn42->setProperty("tag", 40101010);
    d_->BitBtn41 = botao(QStringLiteral("Torax P.A."), "BitBtn41");
    d_->BitBtn41->setProperty("tag", 40805018);
    // The cast gives null when the page's layout is not a QVBoxLayout, hence the test. The bar
    // goes in at 0 and the group of common exams at 1, directly below it.
    if (pagina)
        pagina->insertLayout(0, barra);

    auto* comuns = new QGroupBox(QStringLiteral("Proc./Exames Comuns"), d_->PaginaSolicitacao);
    comuns->setObjectName(QStringLiteral("GroupBoxExamesComuns"));
    auto* lc = new QHBoxLayout(comuns);
    for (const char* nome : {"BitBtn43", "BitBtn46", "BitBtn47", "BitBtn30", "BitBtn31", "BitBtn32", "BitBtn100"}) {
        auto* b = new QPushButton(comuns);
        b->setObjectName(QString::fromLatin1(nome));
        lc->addWidget(b);
        d_->BotoesConjuntoExame << b;
        // The tag is read at the click and not captured here, because CarregaConjuntosExame
        // assigns it only after the buttons exist.
        connect(b, &QPushButton::clicked, this, [this, b] { ConjuntoExameClick(b->property("tag").toInt()); });
    }
    if (pagina)
        pagina->insertWidget(1, comuns);

    // The intervals in the column beside the grid and the justification, in four columns so
    // as to be shorter than the two boxes together: showing them never makes the page
    // taller (in two, beside the justification, they pushed their lower rows below the fold).
    d_->GroupBox10 = new QGroupBox(QStringLiteral(" Opções  "), d_->PaginaSolicitacao);
    d_->GroupBox10->setObjectName(QStringLiteral("GroupBox10"));
    auto* lo = new QGridLayout(d_->GroupBox10);
    int i = 0;
    for (const char* t : x::intervalos) {
        auto* b = new QPushButton(QString::fromUtf8(t), d_->GroupBox10);
        // Fills row by row: "2/2 h" has i = 5 and lands in row 1, column 1; the sixteen texts make
        // four full rows.
        lo->addWidget(b, i / 4, i % 4);
        ++i;
        d_->BotoesPosologiaExame << b;
        connect(b, &QPushButton::clicked, this, [this, b] { PosologiaExameClick(b->text()); });
    }
    d_->GroupBox10->hide();
    auto* justificativa = new QGroupBox(QStringLiteral("Justificar Exames (Quando  se fizer necessário)"), d_->PaginaSolicitacao);
    auto* lj = new QVBoxLayout(justificativa);
    d_->DBMemoJustificativaExame = new ui::DBMemo(xNotaMed3, QStringLiteral("JUSTIFICATIVA"), justificativa);
    lj->addWidget(d_->DBMemoJustificativaExame);
    // The page must already have its entry in PaginasComOpcoes, since grupos is used without a
    // test.
    d_->PaginasComOpcoes.value(d_->PaginaSolicitacao).grupos->addWidget(justificativa);
    d_->PoeNaColuna(d_->PaginaSolicitacao, d_->GroupBox10);

    connect(d_->BotaoIncluirExame, &QPushButton::clicked, this, [this] { BotaoIncluirExameClick(); });
    connect(d_->BotaoExcluirExame, &QPushButton::clicked, this, [this] { BotaoExcluirExameClick(); });
    connect(d_->ExcluirExame, &QPushButton::clicked, this, [this] { BotaoExcluirExameClick(); });
    connect(d_->BotaoGravaExame, &QPushButton::clicked, this, [this] { BotaoGravaExameClick(); });
    connect(d_->BotaoApagarTudoExames, &QPushButton::clicked, this, [this] { ApagarTudoExamesClick(); });
    connect(d_->IncluirExame, &QPushButton::clicked, this, [this] { IncluirExameClick(); });
    connect(d_->PacoteExame, &QPushButton::clicked, this, [this] { PacoteExameClick(); });
    connect(d_->SpeedButton18, &QPushButton::clicked, this, [this] { SpeedButton18Click(); });
    connect(d_->SpeedButton17, &QPushButton::clicked, this, [this] { SpeedButton17Click(); });
    connect(d_->BitBtn42, &QPushButton::clicked, this, [this] { ExameRapidoClick(false); });
    connect(d_->BitBtn41, &QPushButton::clicked, this, [this] { ExameRapidoClick(true); });
    // Save follows editing, the others browsing.
    connect(xNotaMed3, &db::DataSource::stateChanged, this, [this] {
        // In a state that is neither browsing nor editing, all four buttons are disabled.
        const db::State s = NotaMed3->state();
        const bool editando = s == db::State::Edit || s == db::State::Insert;
        d_->BotaoGravaExame->setEnabled(editando);
        for (QPushButton* b : {d_->BotaoIncluirExame, d_->BotaoExcluirExame, d_->BotaoApagarTudoExames})
            b->setEnabled(s == db::State::Browse);
    });
    LigaAtalhosExames();
    // Comes last because it writes to the buttons collected in BotoesConjuntoExame above.
    CarregaConjuntosExame();
}

// Gives each button one row of BotaoExame, in the order of NOME: the name becomes the caption and
// CODIGO the tag, which the click passes to ConjuntoExameClick. Rows beyond the last button are
// not shown.
void TCad_NotaMed::CarregaConjuntosExame()
{
    db::DataSet& b = *BotaoExame;
    if (!b.active())
        b.open();
    // The dataset may already be open and standing on another row, so the reading restarts at the
    // top.
    b.first();
    for (int i = 0; i < d_->BotoesConjuntoExame.size(); ++i) {
        QPushButton* botao = d_->BotoesConjuntoExame[i];
        if (!b.eof() && !b.isEmpty()) {
            botao->setText(b.field(QStringLiteral("NOME")).asString());
            botao->setProperty("tag", b.field(QStringLiteral("CODIGO")).asInteger());
            botao->setVisible(true);
            b.next();
        } else if (i < 6) {
            botao->setVisible(false);
        }
    }
}

// ---------------------------------------------------------------- defaults and guards

void TCad_NotaMed::NotaMed3NewRecord(db::DataSet& ds)
{
    // The header must be on the prescription the exam belongs to: its number, attendance and date
    // are copied as they stand now.
    db::DataSet& n = *NotaMed;
    ds.field(QStringLiteral("A_NOTAMED")).setValue(n.field(QStringLiteral("A_NOTAMED")).value());
    ds.field(QStringLiteral("CODIGOCPS")).setValue(n.field(QStringLiteral("CODIGOCPS")).value());
    ds.field(QStringLiteral("A_DATA1")).setValue(n.field(QStringLiteral("DATAHORA")).value());
    // SELECAO is the "Imprimir" column, so a new exam is marked for printing unless the user
    // changes it.
    ds.field(QStringLiteral("SELECAO")).setValue(QStringLiteral("S"));
    ds.field(QStringLiteral("URGENTE")).setValue(QStringLiteral("N"));
}

void TCad_NotaMed::NotaMed3BeforeInsert()
{
    // The header is dealt with before the item because NotaMed3NewRecord then copies A_NOTAMED
    // from it.
    SalvaCabecalhoAntesDoItem();
    // An insertion is barred by the header's IMPRESSO alone; edits and deletions go through
    // VerificaAlteracao instead.
    if (NotaMed->field(QStringLiteral("IMPRESSO")).asString().trimmed() == QLatin1String("S"))
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Impossível modificar. Prescrição após travamento. "));
}

void TCad_NotaMed::NotaMed3BeforeEdit()
{
    // The collection test is handed to VerificaAlteracao to run among its own checks, while
    // NotaMed3BeforeDelete makes the same test after VerificaAlteracao returns.
    VerificaAlteracao([this] {
        if (!NotaMed3->field(QStringLiteral("USERCOLETA")).isNull())
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Procedimentos já coletado"));
    });
}

void TCad_NotaMed::NotaMed3BeforeDelete()
{
    VerificaAlteracao();
    if (!NotaMed3->field(QStringLiteral("USERCOLETA")).isNull())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Procedimentos já coletado"));
}

// ---------------------------------------------------------------- field checks

void TCad_NotaMed::CODIGOAMBExameValidate(db::Field& campo)
{
    namespace x = WS_UNIDADE;
    // An accepted code also sets CODIGOSERV, on which the calculated names, the justification rule
    // and the SUS group of the charge depend. A blank code aborts without a message from this
    // method.
    const QString codigo = campo.asString().trimmed();
    if (codigo.isEmpty())
        throw db::Abort();
    // These three codes are accepted before any lookup, so CODIGOSERV is not set here and neither
    // sex nor age is checked.
    if (codigo == QLatin1String("17120012") || codigo == QLatin1String("17120020") ||
        codigo == QLatin1String("17120039"))
        return;
    const x::AtendimentoExame a = x::leAtendimento(dados_, atendimentoDoCabecalho());
    // Has to precede both campoConvenio calls, which read the plan's current row.
    agenda::PosicionaConvenio(dados_, a.convenio);
    // The code is looked up in the plan's TABHON first and in TABTAXA only when that finds
    // nothing, so a code present in both is taken from TABHON.
    auto p = agenda::LeProcedimento(dados_, codigo, x::campoConvenio(dados_, "TABHON").toInt());
    if (!p)
        p = agenda::LeProcedimento(dados_, codigo, x::campoConvenio(dados_, "TABTAXA").toInt());
    // refuse must not return here, as p is dereferenced by the checks below.
    if (!p)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Procedimento/Taxa não Cadastrado!"));
    const QVariantMap pac = agenda::Linha(dados_, QStringLiteral("SELECT SEXO, NASC FROM PACIENTE WHERE CODIGOPAC = :P"),
                                          {{QStringLiteral("P"), a.paciente}});
    agenda::ConfereSexo(*p, pac.value(QStringLiteral("SEXO")).toString(), ui::Error);
    // The age on the attendance's date, as the message says and the request rules count.
    agenda::ConfereIdade(*p, agenda::IdadeNaData(a.data, pac.value(QStringLiteral("NASC")).toDate()), ui::Error);
    // The name, SUS group and justification flag follow the service.
    campo.dataSet().field(QStringLiteral("CODIGOSERV")).setValue(p->codigoServ);
}

void TCad_NotaMed::MATERIALExameValidate(db::Field& campo)
{
    // The material is optional, so a blank passes, whereas a blank CODIGOAMB aborts.
    if (campo.asString().trimmed().isEmpty())
        return;
    // Its name (NOME) follows the material.
    if (agenda::Valor(dados_, QStringLiteral("SELECT NOME FROM MATCOLETA WHERE INDICE = :I"),
                      {{QStringLiteral("I"), campo.asInteger()}})
            .isNull())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Material não Cadastrado"));
}

// ---------------------------------------------------------------- post

void TCad_NotaMed::NotaMed3BeforePost(db::DataSet& ds)
{
    // Remembered now because after the post the dataset is no longer in Insert, and
    // NotaMed3AfterPost needs to know whether the row is new.
    d_->veminccps6 = ds.state() == db::State::Insert;
    // Copied again at every post and not only on a new row, so an edited exam takes the attendance
    // its header has now.
    ds.field(QStringLiteral("CODIGOCPS")).setValue(NotaMed->field(QStringLiteral("CODIGOCPS")).value());
    const QString codigo = ds.field(QStringLiteral("CODIGOAMB")).asString().trimmed();
    if (!codigo.isEmpty()) {
        // Counts the other rows of the prescription with the same code. IS DISTINCT FROM matters
        // while SEQUENCIA is null: a plain <> would then yield null and count nothing. An edited
        // row leaves itself out, so changing its posology alone raises no message.
        const int iguais =
            db::scalar(*NotaMed3->database(),
                       QStringLiteral("SELECT COUNT(*) FROM NOTAMED3 WHERE A_NOTAMED = :N AND CODIGOAMB = :C "
                                      "AND SEQUENCIA IS DISTINCT FROM :S"),
                       {{QStringLiteral("N"), ds.field(QStringLiteral("A_NOTAMED")).value()},
                        {QStringLiteral("C"), codigo},
                        {QStringLiteral("S"), ds.field(QStringLiteral("SEQUENCIA")).value()}},
                       NotaMed3->transaction())
                .toInt();
        // Kept as it always was: the duplicate is announced and saved (kit quantities rely on it).
        if (iguais > 0)
            ui::Dialogs::error(QStringLiteral("Exame já existe na prescrição impossível lançamento duplicado"));
    }
    // The flag is read from the catalogue by the row's present CODIGOSERV, not taken from the
    // calculated JUS.
    const QString jus =
        agenda::Valor(dados_, QStringLiteral("SELECT JUSTIFICATIVA FROM SERVICOS WHERE CODIGOSERV = :S"),
                      {{QStringLiteral("S"), ds.field(QStringLiteral("CODIGOSERV")).value()}})
            .toString()
            .trimmed();
    if (jus == QLatin1String("S") &&
        ds.field(QStringLiteral("JUSTIFICATIVA")).asString().trimmed().isEmpty()) {
        // Set before refuse, because nothing after it runs.
        d_->BotaoImprimir->setEnabled(true);
        ui::Dialogs::refuse(ui::Information, QStringLiteral("Não pode gravar registro sem a justificativa"));
    }
}

void TCad_NotaMed::NotaMed3AfterPost(db::DataSet& ds)
{
    // Copied and cleared before the reopen, so the flag is already down if anything below fails.
    const bool novo = d_->veminccps6;
    d_->veminccps6 = false;
    // Commits everything pending on the dataset's transaction, not just this row. The charge comes
    // later, so a failure there leaves the exam saved.
    ds.transaction()->commitWork();
    // The key is taken before close, which gives up the current row.
    const QVariant chave = ds.field(QStringLiteral("SEQUENCIA")).value();
    ds.close();
    ds.open();
    ds.first();
    // An edited exam is found again by its key. A new one leaves the cursor on the first row, the
    // newest while NotaMed3 keeps the SEQUENCIA DESC order it was created with.
    if (!novo)
        ds.locate(QStringLiteral("SEQUENCIA"), chave);
    if (novo)
        LancaExameSUS();
}

// Works on the current row of NotaMed3, so the caller must have placed the cursor. Each test that
// fails returns quietly, with the exam kept on the prescription and no charge made.
void TCad_NotaMed::LancaExameSUS()
{
    namespace x = WS_UNIDADE;
    db::DataSet& n3 = *NotaMed3;
    if (n3.isEmpty() || ParametroAparado("ExameDiretonaConta") != QLatin1String("S"))
        return;
    const x::AtendimentoExame a = x::leAtendimento(dados_, atendimentoDoCabecalho());
    agenda::PosicionaConvenio(dados_, a.convenio);
    // Only plans with FROMCONVENIO 10 are charged here; a plan that could not be read gives 0 and
    // stops as well.
    if (x::campoConvenio(dados_, "FROMCONVENIO").toInt() != 10)
        return;
    const QString codigo = n3.field(QStringLiteral("CODIGOAMB")).asString().trimmed();
    const QString grupo =
        agenda::Valor(dados_, QStringLiteral("SELECT GRUPOSUS FROM SERVICOS WHERE CODIGOSERV = :S"),
                      {{QStringLiteral("S"), n3.field(QStringLiteral("CODIGOSERV")).value()}})
            .toString()
            .trimmed();
    // A filled CPSIMPOR means the row already has its link to the account, so it is not charged
    // again.
    if (codigo.isEmpty() || !n3.field(QStringLiteral("CPSIMPOR")).isNull())
        return;
    // A second guard, by content: if the attendance already has a CPS2 line with this code and
    // this group, no other is added, even when it did not come from this prescription.
    const bool naConta =
        agenda::Valor(dados_,
                      QStringLiteral("SELECT COUNT(*) FROM CPS2 WHERE CODIGOCPS2 = :C AND CODIGOAMB = :A "
                                     "AND COALESCE(GRUPOSUS, '') = :G"),
                      {{QStringLiteral("C"), a.codigocps}, {QStringLiteral("A"), codigo}, {QStringLiteral("G"), grupo}})
            .toInt() > 0;
    if (naConta)
        return;
    ExameACobrar e;
    e.origem = OrigemExame::NotaMed3;
    // Must be set before colunas below, which copies it into EXAME.
    e.linha = n3.field(QStringLiteral("SEQUENCIA")).asLargeInt();
    e.atendimento = a.codigocps;
    e.codigoAMB = codigo;
    e.grupoSUS = grupo;
    e.data = Agora();
    e.colunas = {{QStringLiteral("EXAME"), e.linha}, {QStringLiteral("TIPO_COLETA"), QStringLiteral("P")}};
    CobraExameUmaVez(dados_, e, ContaDoExame::Atendimento);
    // The row shows its link.
    n3.refresh();
}

// ---------------------------------------------------------------- grid and page

bool TCad_NotaMed::PedeExame(const QString& codigo, const QVariant& material, const QString& justificativa,
                             bool mensagemPropria)
{
    // Adds one exam without letting the database exceptions caught below reach the caller; the
    // result tells whether it went in. With mensagemPropria true nothing is shown from here, which
    // leaves the message to the caller.
    db::DataSet& n3 = *NotaMed3;
    try {
        n3.append();
        // Setting the code runs CODIGOAMBExameValidate, so an unknown code, or a patient of the
        // wrong sex or age, ends in the catch blocks before the post.
        n3.field(QStringLiteral("CODIGOAMB")).setValue(codigo);
        // Null, invalid and blank materials are all skipped, so the column stays unset.
        if (material.isValid() && !material.isNull() && !material.toString().trimmed().isEmpty())
            n3.field(QStringLiteral("MATERIAL")).setValue(material);
        // Has to be filled before the post: NotaMed3BeforePost refuses a service that demands a
        // justification when this is blank.
        if (!justificativa.isEmpty())
            n3.field(QStringLiteral("JUSTIFICATIVA")).setValue(justificativa);
        n3.post();
        return true;
    } catch (const db::Abort&) {
    } catch (const db::EngineError&) {
    } catch (const db::DataError&) {
    }
    // The append itself may have been refused by NotaMed3BeforeInsert, in which case there is no
    // open row to cancel.
    if (n3.state() == db::State::Insert || n3.state() == db::State::Edit)
        n3.cancel();
    if (!mensagemPropria)
        ui::Dialogs::error(QStringLiteral("Codigo ") + codigo + QStringLiteral(" não incluido") + QStringLiteral("\r") +
                           QStringLiteral("Favor Verificar"));
    return false;
}

void TCad_NotaMed::BotaoIncluirExameClick()
{
    // A click while a row is being entered or edited does nothing, so that row is not posted or
    // replaced by a new one.
    if (NotaMed3->state() == db::State::Browse)
        NotaMed3->append();
}

void TCad_NotaMed::BotaoExcluirExameClick()
{
    // The printing and collection guards are in NotaMed3BeforeDelete, which remove triggers.
    if (NotaMed3->active() && !NotaMed3->isEmpty())
        NotaMed3->remove();
}

void TCad_NotaMed::BotaoGravaExameClick()
{
    if (NotaMed3->state() == db::State::Edit || NotaMed3->state() == db::State::Insert)
        NotaMed3->post();
}

// Deletes row by row through the dataset, so NotaMed3BeforeDelete checks each one. A refusal
// leaves the loop, and the rows already deleted stay deleted because each deletion has been
// committed.
void TCad_NotaMed::ApagarTudoExamesClick()
{
    db::DataSet& n3 = *NotaMed3;
    if (!n3.active() || n3.isEmpty())
        return;
    // The first removal takes the row under the cursor; the loop then goes on from the top.
    n3.remove();
    while (!n3.isEmpty()) {
        n3.first();
        n3.remove();
    }
}

void TCad_NotaMed::PosologiaExameClick(const QString& intervalo)
{
    db::DataSet& n3 = *NotaMed3;
    if (!n3.active() || n3.isEmpty())
        return;
    // Opening the edit runs NotaMed3BeforeEdit, so a collected exam is refused. A row already
    // being entered or edited simply receives the value. Nothing is posted here: the row stays
    // open until it is saved or the grid is left.
    if (n3.state() == db::State::Browse)
        n3.edit();
    n3.field(QStringLiteral("POSOLOGIA")).setValue(intervalo);
}

void TCad_NotaMed::SaiDaGradeExames()
{
    db::DataSet& n3 = *NotaMed3;
    if (n3.state() != db::State::Insert && n3.state() != db::State::Edit)
        return;
    // A row left without a code is dropped, since it would otherwise be saved with no exam. Any
    // other open row is posted under the usual rules, including the justification.
    if (n3.field(QStringLiteral("CODIGOAMB")).asString().trimmed().isEmpty())
        n3.cancel();
    else
        n3.post();
}

void TCad_NotaMed::ExameRapidoClick(bool torax)
{
    namespace x = WS_UNIDADE;
    const x::AtendimentoExame a = x::leAtendimento(dados_, atendimentoDoCabecalho());
    // The plan has to be positioned before its name, FROMCONVENIO and TABCBHPM are read below.
    agenda::PosicionaConvenio(dados_, a.convenio);
    const QString nome = x::campoConvenio(dados_, "A_NOME").toString();
    const int from = x::campoConvenio(dados_, "FROMCONVENIO").toInt();
    // Only a null TABCBHPM counts as no table; a 0 there still selects the CBHPM codes.
    const QString codigo = CodigoExameRapido(torax, nome, from, !x::campoConvenio(dados_, "TABCBHPM").isNull(),
                                             ParametroAparado("InstToraxSUSAlternativo") == QLatin1String("S"));
    db::DataSet& n3 = *NotaMed3;
    if (nome.trimmed().startsWith(QLatin1String("PLANSERV"))) {
        // The refusing rule's message; the new row stays open for correction.
        n3.append();
        n3.field(QStringLiteral("CODIGOAMB")).setValue(codigo);
        n3.post();
        return;
    }
    if (from == 10) {
        try {
            n3.append();
            n3.field(QStringLiteral("CODIGOAMB")).setValue(codigo);
            n3.post();
        } catch (const db::Abort&) {
            // The refusal may have come from the append, before any row was open.
            if (n3.state() == db::State::Insert)
                n3.cancel();
            ui::Dialogs::error(torax ? QStringLiteral("Codigo 02.04.03.017-0 (Torax P.A) não incluido\rFavor Verificar")
                                     : QStringLiteral("Codigo 02.11.02.003-6 (ECG) não incluido\rFavor Verificar"));
        }
        return;
    }
    PedeExame(codigo);
}

void TCad_NotaMed::OrdenaExames(const QString& coluna)
{
    // A fixed list of column expressions: no title text reaches the select.
    static const QHash<QString, QString> expressoes = [] {
        QHash<QString, QString> h;
        // The prefix is the table's own name, which works because the select of NotaMed3 gives
        // NOTAMED3 no alias.
        for (const char* c : {"CODIGOAMB", "POSOLOGIA", "PROGRAMADO", "MATERIAL", "SELECAO", "DATACOLETA", "URGENTE",
                              "USERCOLETA", "OBS1", "SEQUENCIA"})
            h.insert(QString::fromLatin1(c), QStringLiteral("NOTAMED3.") + QString::fromLatin1(c));
        // A_NOME and NOME are calculated in the form and unknown to the server in this select, so
        // ordering by them needs a subselect.
        h.insert(QStringLiteral("A_NOME"), QStringLiteral("(SELECT A_NOME FROM SERVICOS S WHERE S.CODIGOSERV = NOTAMED3.CODIGOSERV)"));
        h.insert(QStringLiteral("NOME"), QStringLiteral("(SELECT NOME FROM MATCOLETA M WHERE M.INDICE = NOTAMED3.MATERIAL)"));
        return h;
    }();
    // A column outside the list is ignored, and the present order and direction stay.
    const auto it = expressoes.constFind(coluna);
    if (it == expressoes.constEnd())
        return;
    // The same column again turns the direction round and another column starts ascending: OBS1
    // twice gives ASC then DESC, and URGENTE after that gives ASC.
    d_->ordemExamesDesc_ = d_->ordemExames_ == coluna ? !d_->ordemExamesDesc_ : false;
    d_->ordemExames_ = coluna;
    db::DataSet& n3 = *NotaMed3;
    QStringList linhas = n3.sql().lines();
    // The select is built as three lines, SELECT, WHERE and ORDER BY, so index 2 is the order.
    // Adding or joining lines in CriaDados would make this overwrite the wrong one.
    if (linhas.size() < 3)
        return;
    linhas[2] = QStringLiteral("ORDER BY ") + *it + (d_->ordemExamesDesc_ ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    // Noted before the text is replaced, so that a closed dataset receives the new order without
    // being opened.
    const bool aberto = n3.active();
    n3.sql().setLines(linhas);
    if (aberto)
        n3.open();
}
