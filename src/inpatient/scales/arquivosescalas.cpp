/*
 * Builds the scale queries once, closed and all with the same CODIGOCPS parameter, and attaches to
 * most of them a callback that fills calculated fields for each row read. A caller opens one
 * through AbrePara, and the callbacks pass the row's stored values to the shared scoring
 * functions. The TEV queries also need the patient's age, which comes from the patient loaded in
 * Dados, so that patient must be the one the attendance belongs to.
 */
#include "inpatient/scales/arquivosescalas.h"

#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "inpatient/scales/xClassesEscalas.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

// Null before CriaDadosEscalas and again after DestroiDadosEscalas.
TDadosEscalas* DadosEscalas = nullptr;

namespace {
namespace WS_UNIDADE {

// The patient's age at the assessment: a stored assessment keeps its class after a birthday.
int idadeNaAvaliacao(db::DataSet& ds)
{
    // Without a loaded patient or a birth date the age is 0, and the TEV score is still computed
    // from the marked items.
    if (!Dados || !Dados->Paciente || !Dados->Paciente->active() || Dados->Paciente->isEmpty())
        return 0;
    const db::Field& nascimento = Dados->Paciente->field(QStringLiteral("NASC"));
    if (nascimento.isNull())
        return 0;
    const db::Field& quando = ds.field(QStringLiteral("DATAHORA"));
    // A row with no date yet, such as one just being filled in, is measured against today.
    const QDate referencia = quando.isNull() ? QDate::currentDate() : quando.asDateTime().date();
    return IdadeAnos(referencia, nascimento.asDateTime().date());
}

ItemTEV marcados(db::DataSet& ds)
{
    // The returned function holds a reference to the data set and reads its current row, so it
    // must be used at once and not kept. A column the table lacks counts as unmarked. Trimming
    // lets a padded "S" match, but a lower-case "s" does not.
    return [&ds](const char* coluna) {
        const db::Field* f = ds.findField(QString::fromLatin1(coluna));
        return f && f->asString().trimmed() == QLatin1String("S");
    };
}

void poeTEV(db::DataSet& ds, const PontuacaoTEV& p)
{
    ds.field(QStringLiteral("RESULTADO")).setValue(p.resultado);
    ds.field(QStringLiteral("DESCRICAO")).setValue(p.descricao);
    ds.field(QStringLiteral("MENSAGEM")).setValue(p.mensagem);
}

}  // namespace WS_UNIDADE
}  // namespace

TDadosEscalas::TDadosEscalas(QObject* parent, db::Database* banco, db::Transaction* transacao)
    : QObject(parent), banco_(banco), transacao_(transacao)
{
    using db::FieldKind;
    using db::FieldType;
    // Connection and transaction are replaced together so that they stay a pair. A database passed
    // by the caller is kept with the transaction that came with it, even a null one.
    if (!banco_ && Dados) {
        banco_ = Dados->conexoes().Fatura;
        transacao_ = Dados->conexoes().TransFatura;
    }
    const QString protocolos = QStringLiteral("PROTOCOLOSMEDICOS");
    const QString porData = QStringLiteral("ORDER BY DATA DESC");
    // These scales share one table and are told apart by TIPO, the same number each scale's form
    // hands to TEscala, as 8 for Braden.
    Glasgow = consulta("Glasgow", protocolos, QStringLiteral("WHERE (TIPO = 3) "), porData);
    xGlasGow = new db::DataSource(Glasgow, this);

    Morse = consulta("Morse", protocolos, QStringLiteral("WHERE (TIPO = 9) "), porData);
    Morse->addField(QStringLiteral("DESCRICAO"), FieldType::String, 15, FieldKind::Calculated);
    Morse->onCalcFields = [this](db::DataSet& ds) { MorseCalcFields(ds); };

    Braden = consulta("Braden", protocolos, QStringLiteral("WHERE (TIPO=8) "), porData);
    Braden->addField(QStringLiteral("DESCRICAO"), FieldType::String, 20, FieldKind::Calculated);
    Braden->onCalcFields = [this](db::DataSet& ds) { BradenCalcFields(ds); };

    News = consulta("News", protocolos, QStringLiteral("WHERE (TIPO=12) "), porData);
    News->addField(QStringLiteral("COR"), FieldType::String, 8, FieldKind::Calculated);
    News->addField(QStringLiteral("TOTAL"), FieldType::Integer, 0, FieldKind::Calculated);
    News->onCalcFields = [this](db::DataSet& ds) { NewsCalcFields(ds); };

    // The first column points to the member itself, so that the loop can store the new query in
    // it.
    const struct {
        db::DataSet** consulta;
        const char* nome;
        const char* condicao;
        void (TDadosEscalas::*calcula)(db::DataSet&);
    } listas[] = {
        {&Bronco, "Bronco", "WHERE (TIPO=22) ", &TDadosEscalas::BroncoCalcFields},
        {&Flebite, "Flebite", "WHERE (TIPO=20) ", &TDadosEscalas::FlebiteCalcFields},
        {&Infeccao, "Infeccao", "WHERE (TIPO=21) ", &TDadosEscalas::InfeccaoCalcFields},
    };
    for (const auto& l : listas) {
        *l.consulta = consulta(l.nome, protocolos, QString::fromLatin1(l.condicao), porData);
        (*l.consulta)->addField(QStringLiteral("RISCO"), FieldType::String, 20, FieldKind::Calculated);
        // Copied because the callback runs long after the constructor has ended and listas is
        // gone.
        const auto calcula = l.calcula;
        (*l.consulta)->onCalcFields = [this, calcula](db::DataSet& ds) { (this->*calcula)(ds); };
    }

    const QString porHora = QStringLiteral("ORDER BY DATAHORA DESC");
    // Each TEV form has its own table and needs no TIPO filter; the always-true condition is there
    // because consulta appends a clause starting with AND.
    Tev1 = consulta("Tev1", QStringLiteral("TEV_CLINICO"), QStringLiteral("WHERE (1=1) "), porHora);
    Tev2 = consulta("Tev2", QStringLiteral("TEV_CIRURGICO"), QStringLiteral("WHERE (1=1) "), porHora);
    for (db::DataSet* tev : {Tev1, Tev2}) {
        tev->addField(QStringLiteral("RESULTADO"), FieldType::Integer, 0, FieldKind::Calculated);
        tev->addField(QStringLiteral("DESCRICAO"), FieldType::String, 350, FieldKind::Calculated);
        tev->addField(QStringLiteral("MENSAGEM"), FieldType::String, 100, FieldKind::Calculated);
    }
    Tev1->onCalcFields = [this](db::DataSet& ds) { Tev1CalcFields(ds); };
    Tev2->onCalcFields = [this](db::DataSet& ds) { Tev2CalcFields(ds); };
}

// The condition must begin with WHERE. For Braden the lines make: SELECT * FROM PROTOCOLOSMEDICOS
// WHERE (TIPO=8) AND (CODIGOCPS = :CODIGOCPS) ORDER BY DATA DESC. The query is left closed and
// belongs to this object.
db::DataSet* TDadosEscalas::consulta(const char* nome, const QString& tabela, const QString& condicao,
                                     const QString& ordem)
{
    auto* ds = new db::DataSet(banco_, transacao_, this);
    ds->setObjectName(QString::fromLatin1(nome));
    ds->sql().setLines({QStringLiteral("SELECT * FROM ") + tabela, condicao,
                        QStringLiteral("AND (CODIGOCPS = :CODIGOCPS)"), ordem});
    return ds;
}

void TDadosEscalas::AbrePara(db::DataSet& consulta, int codigoCPS)
{
    // Closed first so that the new attendance takes effect even if the query was open for another
    // one.
    consulta.close();
    consulta.param(QStringLiteral("CODIGOCPS")).setValue(codigoCPS);
    consulta.open();
}

void TDadosEscalas::BradenCalcFields(db::DataSet& ds)
{
    ds.field(QStringLiteral("DESCRICAO")).setValue(ClasseBraden(ds.field(QStringLiteral("RESULTADO")).asInteger()));
}

void TDadosEscalas::MorseCalcFields(db::DataSet& ds)
{
    ds.field(QStringLiteral("DESCRICAO")).setValue(ClasseMorse(ds.field(QStringLiteral("RESULTADO")).asInteger()));
}

void TDadosEscalas::NewsCalcFields(db::DataSet& ds)
{
    CalculaCamposNEWS(ds);
}

void TDadosEscalas::BroncoCalcFields(db::DataSet& ds)
{
    // Passes the raw value and not an integer, so that RiscoChecklist can tell a missing result
    // from a zero. The phlebitis and infection queries use this same rule.
    ds.field(QStringLiteral("RISCO")).setValue(RiscoChecklist(ds.field(QStringLiteral("RESULTADO")).value()));
}

void TDadosEscalas::FlebiteCalcFields(db::DataSet& ds)
{
    BroncoCalcFields(ds);
}

void TDadosEscalas::InfeccaoCalcFields(db::DataSet& ds)
{
    BroncoCalcFields(ds);
}

void TDadosEscalas::Tev1CalcFields(db::DataSet& ds)
{
    namespace d = WS_UNIDADE;
    // Runs for each row, so each assessment is scored with the patient's age on its own date.
    d::poeTEV(ds, PontuaTEVClinico(d::marcados(ds), d::idadeNaAvaliacao(ds)));
}

void TDadosEscalas::Tev2CalcFields(db::DataSet& ds)
{
    namespace d = WS_UNIDADE;
    d::poeTEV(ds, PontuaTEVCirurgico(d::marcados(ds), d::idadeNaAvaliacao(ds)));
}

void CriaDadosEscalas()
{
    // A second call keeps the existing instance. The constructor takes its connection from Dados,
    // so Dados must be there before this runs.
    if (!DadosEscalas)
        DadosEscalas = new TDadosEscalas;
}

void DestroiDadosEscalas()
{
    // Deleting null does nothing, so a repeated call is harmless; clearing the pointer lets
    // CriaDadosEscalas build a new instance.
    delete DadosEscalas;
    DadosEscalas = nullptr;
}
