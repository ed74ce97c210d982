// The result properties: each reads one column of the chosen row. An empty or closed list
// gives 0 or an empty text, never a conversion error.
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"

// Gives null alike for a closed list, an empty list and an unknown column. The flag has no effect
// here; callers close the list themselves through fechaSeLido.
db::Field* TConsulta::campo(const QString& nome, bool fecha)
{
    Q_UNUSED(fecha);
    if (!Query1->active() || Query1->isEmpty())
        return nullptr;
    return Query1->findField(nome);
}

void TConsulta::fechaSeLido(bool fecha, db::DataSet& lista)
{
    if (fecha)
        lista.close();
}

int TConsulta::inteiro(const QString& nome, bool fecha)
{
    db::Field* f = campo(nome, fecha);
    bool ok = false;
    // "12 " gives 12 after trimming, while "12A" leaves ok false and the method returns 0.
    const int valor = f && !f->isNull() ? f->value().toString().trimmed().toInt(&ok) : 0;
    // The value is taken before this call, since f belongs to the list that may be closed here.
    fechaSeLido(fecha, *Query1);
    return ok ? valor : 0;
}

QString TConsulta::texto(const QString& nome, bool fecha)
{
    db::Field* f = campo(nome, fecha);
    const QString valor = f ? f->asString() : QString();
    fechaSeLido(fecha, *Query1);
    return valor;
}

// Leaves the current row alone when the list is closed or lacks the column.
void TConsulta::posiciona(const QString& nomeCampo, const QVariant& valor)
{
    if (Query1->active() && Query1->findField(nomeCampo))
        Query1->locate(nomeCampo, valor);
}

int TConsulta::CodigoServ()
{
    db::DataSet* precos = Dados ? Dados->Precos : nullptr;
    if (!precos || !precos->active() || precos->isEmpty())
        return 0;
    db::Field* f = precos->findField(QStringLiteral("CODIGOSERV"));
    return f ? f->asInteger() : 0;
}

void TConsulta::setCodigoServ(int codigo)
{
    db::DataSet* precos = Dados ? Dados->Precos : nullptr;
    if (!precos)
        return;
    // Opens Precos when needed, unlike CodigoServ, which gives 0 on a closed list and leaves it
    // closed.
    if (!precos->active())
        precos->open();
    if (precos->findField(QStringLiteral("CODIGOSERV")))
        precos->locate(QStringLiteral("CODIGOSERV"), codigo);
}

QString TConsulta::CodSus()
{
    db::DataSet* tabSus = Dados ? Dados->TabSus : nullptr;
    if (!tabSus || !tabSus->active() || tabSus->isEmpty())
        return {};
    db::Field* f = tabSus->findField(QStringLiteral("IP_COD"));
    return f ? f->asString() : QString();
}

void TConsulta::setCodSus(const QString& codigo)
{
    db::DataSet* tabSus = Dados ? Dados->TabSus : nullptr;
    if (tabSus && tabSus->active())
        tabSus->locate(QStringLiteral("IP_COD"), codigo);
}

// Reads Query2, not Query1, and closes it on every call: a second call in a row gives 0, so the
// caller must keep the first result.
double TConsulta::CodigoPacNo()
{
    double valor = 0;
    if (Query2->active() && !Query2->isEmpty())
        valor = Query2->field(QStringLiteral("CODIGOPAC")).asFloat();
    Query2->close();
    return valor;
}
