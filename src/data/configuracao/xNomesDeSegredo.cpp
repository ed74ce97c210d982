/*
 * Tells from a parameter's name whether its value is a secret. Le reads the pairs of pattern and
 * exception once from SEGREDOS, and EhSegredo then tests names against them in memory through
 * Parece, with no further query.
 */
#include "data/configuracao/xNomesDeSegredo.h"

#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"

TNomesDeSegredo TNomesDeSegredo::Le(db::Database& banco, db::Transaction* transacao)
{
    TNomesDeSegredo nomes;
    db::Statement st(banco, transacao);
    st.setSql(QStringLiteral("SELECT NOME, EXCETO FROM SEGREDOS WHERE TIPO = 'MARCA'"));
    try {
        st.execute();
        while (st.next())
            nomes.marcas_.push_back({st.value(0).toString(), st.value(1).toString()});
    } catch (const db::EngineError&) {
        // A database whose schema is older than the list: until it is updated, every
        // name is taken for a secret rather than one shown.
        nomes.semLista_ = true;
    }
    return nomes;
}

bool TNomesDeSegredo::EhSegredo(const QString& nome) const
{
    if (semLista_)
        return true;
    // The marks must be stored in upper case, since only the name is folded here.
    const QString maiusculo = nome.toUpper();
    for (const Marca& m : marcas_)
        if (Parece(maiusculo, m.padrao) && (m.exceto.isEmpty() || !Parece(maiusculo, m.exceto)))
            return true;
    return false;
}

bool TNomesDeSegredo::Parece(const QString& texto, const QString& padrao)
{
    // Backtracking only to the last %, as LIKE needs no more.
    qsizetype t = 0, p = 0, estrela = -1, retorno = 0;
    while (t < texto.size()) {
        if (p < padrao.size() && padrao[p] == u'%') {
            estrela = ++p;
            retorno = t;
            continue;
        }
        if (p < padrao.size()) {
            // A backslash that ends the pattern has nothing to escape and stands for itself.
            const bool escapado = padrao[p] == u'\\' && p + 1 < padrao.size();
            const QChar c = padrao[escapado ? p + 1 : p];
            if ((!escapado && c == u'_') || c == texto[t]) {
                p += escapado ? 2 : 1;
                ++t;
                continue;
            }
        }
        if (estrela < 0)
            return false;
        // The last % takes in one more character and the rest is tried again: %AB over AAB fails
        // at the second A, restarts there and matches.
        p = estrela;
        t = ++retorno;
    }
    while (p < padrao.size() && padrao[p] == u'%')
        ++p;
    return p == padrao.size();
}
