/*
 * Works out the alert letter of a kit from two databases: its product codes come from Fatura, the
 * flag and substances of each product from Almoxa. AlertaKit takes the allergies as a ready set,
 * so a list of many kits for one patient needs AlergiasDoPaciente just once.
 */
#include "data/xAlertaKit.h"

#include "data/xDados.h"
#include "platform/db/Statement.h"

QSet<int> AlergiasDoPaciente(TDados& dados, int codigopac)
{
    QSet<int> alergias;
    const TDados::Conexoes& c = dados.conexoes();
    db::Statement st(*c.Fatura, c.TransFatura);
    st.setSql(QStringLiteral("SELECT PRINCIPIO FROM PACIENTEALERGIA WHERE CODIGOPAC = :CODIGOPAC"));
    st.param(QStringLiteral("CODIGOPAC")).setValue(codigopac);
    st.execute();
    while (st.next())
        alergias.insert(st.value(0).toInt());
    return alergias;
}

QString AlertaKit(TDados& dados, int pacote, const QSet<int>& alergias)
{
    const TDados::Conexoes& c = dados.conexoes();
    QList<int> produtos;
    {
        db::Statement st(*c.Fatura, c.TransFatura);
        st.setSql(QStringLiteral("SELECT CODIGO FROM PACOTE2 WHERE PACOTE = :PACOTE AND CODIGO IS NOT NULL ORDER BY INDICE"));
        st.param(QStringLiteral("PACOTE")).setValue(pacote);
        st.execute();
        while (st.next())
            produtos << st.value(0).toInt();
    }
    // A kit without product codes and a missing Almoxa connection both give no alert.
    if (produtos.isEmpty() || !c.Almoxa)
        return {};
    bool altaVigilancia = false;
    db::Statement produto(*c.Almoxa, c.TransAlmoxa);
    produto.setSql(QStringLiteral("SELECT ALTAVIGILANCIA FROM PRODUTOS WHERE NUMERO = :NUMERO"));
    db::Statement substancias(*c.Almoxa, c.TransAlmoxa);
    substancias.setSql(QStringLiteral("SELECT SUB_CODIX FROM PRODUTOSUB WHERE PRODUTO = :PRODUTO"));
    // An allergy returns at once, while a high-alert product is only remembered until the loop
    // ends. With product 10 flagged "S" and product 20 holding an allergic substance, 10 sets the
    // flag and 20 still returns "A".
    for (int p : produtos) {
        produto.param(QStringLiteral("NUMERO")).setValue(p);
        produto.execute();
        if (produto.next() && produto.value(0).toString() == QLatin1String("S"))
            altaVigilancia = true;
        produto.close();
        if (alergias.isEmpty())
            continue;
        substancias.param(QStringLiteral("PRODUTO")).setValue(p);
        substancias.execute();
        while (substancias.next())
            if (alergias.contains(substancias.value(0).toInt())) {
                substancias.close();
                return QStringLiteral("A");
            }
    }
    return altaVigilancia ? QStringLiteral("V") : QString();
}
