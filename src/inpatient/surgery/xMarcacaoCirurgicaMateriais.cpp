// The materials of the authorization request a surgery booking was made for, taken into
// the booking's OPME list when the booking is saved.
#include <QDateTime>
#include <QSet>
#include <vector>

#include "data/xDados.h"
#include "inpatient/surgery/xMarcacaoCirurgica.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"

// Copies into MARCACIROPME the products of the request named in SOLICITAGUIA that the booking does
// not hold yet. It reads the codes already stored, collects the missing ones from the request in
// INDICE order, then inserts them. Everything runs in the dataset's own transaction and nothing is
// committed here, so the new rows stand or fall with the caller's work. The rows are written by
// plain SQL, past the Opme dataset and its events, which is why USER1 and DATA1 are filled here.
void TMarcacCirurgica::ImportaMateriaisDoPedido(db::DataSet& ds)
{
    if (!ds.database())
        return;
    db::Database& banco = *ds.database();
    db::Transaction* tr = ds.transaction();
    const qint64 numero = ds.field(QStringLiteral("NUMERO")).asLargeInt();
    // Starts with the codes already stored, so saving the booking again adds nothing twice. With
    // 10 stored and a request for 10, 20, 20, one row for 20 is inserted.
    QSet<int> presentes;
    {
        db::Statement q(banco, tr);
        q.setSql(QStringLiteral("SELECT CODIGOMM FROM MARCACIROPME WHERE MARCACAO = :NUMERO AND CODIGOMM IS NOT NULL"));
        q.param(QStringLiteral("NUMERO")).setValue(numero);
        q.execute();
        while (q.next())
            presentes.insert(q.value(0).toInt());
    }
    struct Material {
        int codigomm;
        QVariant quantidade;
    };
    std::vector<Material> novos;
    {
        db::Statement q(banco, tr);
        q.setSql(QStringLiteral("SELECT CODIGOMM, QUANTIDADE FROM SOLICITAGUIAMM WHERE SOLICITAGUIA = :PEDIDO "
                                "AND CODIGOMM IS NOT NULL ORDER BY INDICE"));
        q.param(QStringLiteral("PEDIDO")).setValue(ds.field(QStringLiteral("SOLICITAGUIA")).asLargeInt());
        q.execute();
        while (q.next()) {
            const int codigo = q.value(0).toInt();
            // A product the request names twice is taken once, at its first quantity.
            if (presentes.contains(codigo))
                continue;
            presentes.insert(codigo);
            novos.push_back({codigo, q.value(1)});
        }
    }
    const QDateTime agora = QDateTime::currentDateTime();
    const int usuario = Dados ? Dados->UsuarioLogado() : 0;
    // The description comes from a subselect on MATMED, so a code without a product there still
    // gets its row, with a null DESCRICAO.
    for (const Material& m : novos)
        db::exec(banco,
                 QStringLiteral("INSERT INTO MARCACIROPME (MARCACAO, CODIGOMM, DESCRICAO, QTDE, USER1, DATA1) "
                                "VALUES (:NUMERO, :CODIGOMM, (SELECT FIRST 1 SUBSTRING(TRIM(A_NOME) FROM 1 FOR 50) "
                                "FROM MATMED WHERE CODIGOMM = :PRODUTO), :QTDE, :USUARIO, :AGORA)"),
                 {{QStringLiteral("NUMERO"), numero},
                  {QStringLiteral("CODIGOMM"), m.codigomm},
                  {QStringLiteral("PRODUTO"), m.codigomm},
                  {QStringLiteral("QTDE"), m.quantidade},
                  {QStringLiteral("USUARIO"), usuario},
                  {QStringLiteral("AGORA"), agora}},
                 tr);
}
