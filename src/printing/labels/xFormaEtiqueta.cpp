/*
 * Shared helpers for the label forms: page margins and label creation, null-tolerant reads from
 * datasets, lookups in the database and parameters, and the choice between printing and
 * previewing. The dataset readers all go through campoDe(), so a form can ask for a column without
 * first checking that a record is there.
 */
#include "printing/labels/xFormaEtiqueta.h"

#include "core/xParametros.h"
#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/PageSetup.h"
#include "platform/report/Report.h"

namespace etiqueta {

void margens(report::PageSetup& pagina, qreal topo, qreal base, qreal esquerda, qreal direita)
{
    pagina.margins.top = topo;
    pagina.margins.bottom = base;
    pagina.margins.left = esquerda;
    pagina.margins.right = direita;
}

report::Label* rotulo(report::Band& banda, const QRectF& area, const QString& texto, const QString& familia,
                      qreal pontos, bool negrito, const char* nome)
{
    report::Label* l = banda.addLabel(area, texto);
    l->font = report::font(familia, pontos, negrito ? report::Bold : report::Regular);
    // With a null name the label keeps whatever name addLabel() gave it; fixed captions can be
    // made this way.
    if (nome)
        l->name = QString::fromLatin1(nome);
    return l;
}

namespace {
// Gives the field when there is a value to read, and null for a missing or closed dataset, one
// without records, an unknown column or a null value. The order matters: the dataset is tested
// before its field is looked up.
db::Field* campoDe(db::DataSet* ds, const char* coluna)
{
    if (!ds || !ds->active() || ds->isEmpty())
        return nullptr;
    db::Field* f = ds->findField(QString::fromLatin1(coluna));
    return f && !f->isNull() ? f : nullptr;
}
}  // namespace

QString texto(db::DataSet* ds, const char* coluna)
{
    db::Field* f = campoDe(ds, coluna);
    return f ? f->asString() : QString();
}

QDate dataDe(db::DataSet* ds, const char* coluna)
{
    db::Field* f = campoDe(ds, coluna);
    return f ? f->asDate() : QDate();
}

QString data(db::DataSet* ds, const char* coluna)
{
    // An invalid date formats as an empty string, so a missing value needs no test here.
    return dataDe(ds, coluna).toString(QStringLiteral("dd/MM/yyyy"));
}

QString hora(db::DataSet* ds, const char* coluna)
{
    db::Field* f = campoDe(ds, coluna);
    return f ? f->asTime().toString(QStringLiteral("hh:mm")) : QString();
}

int anos(const QDate& nascimento, const QDate& referencia)
{
    // The arguments are turned round for IdadeAnos, which wants the reference date first. Either
    // date missing gives 0.
    return nascimento.isValid() && referencia.isValid() ? IdadeAnos(referencia, nascimento) : 0;
}

void posicionaPaciente(TDados& dados)
{
    const QString pac = texto(dados.CPS1, "CODIGOPAC");
    // An attendance without a patient code leaves the patient dataset on the record it already
    // had.
    if (!pac.isEmpty())
        dados.FixaPaciente(pac);
}

// Reads by its own statement, so the Medicos dataset is not moved. The values are taken by
// position and must follow the order of the SELECT. Without a match the result comes back with
// achado not set here, so test it before using the name.
Profissional profissional(TDados& dados, int codigo)
{
    db::Statement q(*dados.conexoes().Fatura);
    q.setSql(QStringLiteral("SELECT A_CREMEB, UFCREMEB, A_NOME FROM MEDICOS WHERE A_MEDICOS = :MEDICO"));
    q.param(QStringLiteral("MEDICO")).setValue(codigo);
    q.execute();
    Profissional p;
    if (q.next()) {
        p.achado = true;
        p.cremeb = q.value(0).toString();
        p.uf = q.value(1).toString();
        p.nome = q.value(2).toString();
    }
    return p;
}

QString descricaoTipo(TDados& dados, const QString& tipo)
{
    bool ok = false;
    const int codigo = tipo.trimmed().toInt(&ok);
    // Text that is not a whole number, empty included, returns before any query; " 12 " is trimmed
    // and looked up as 12.
    if (!ok)
        return {};
    return db::scalar(*dados.conexoes().Fatura, QStringLiteral("SELECT DESCRICAO FROM TIPO WHERE TIPO = :TIPO"),
                      {{QStringLiteral("TIPO"), codigo}})
        .toString();
}

QString parametro(const char* nome)
{
    QString valor;
    BuscaParametro(QString::fromLatin1(nome), valor);
    return valor;
}

bool sim(const char* nome)
{
    // The match is exact: "s", "S " or an empty value all count as no.
    return parametro(nome) == QLatin1String("S");
}

void saida(report::Report& relatorio, bool direto)
{
    if (direto)
        relatorio.print();
    else
        relatorio.preview();
}

}  // namespace etiqueta
