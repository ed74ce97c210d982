/*
 * Moves a dataset to another record by swapping one line of its SQL and reopening it.
 * NavegaRegistro notes the current key, then vaiPara closes the dataset and picks a filter by
 * Direcao, and AplicaFiltro writes that filter's line and binds its values before the open. When
 * nothing turns up, the noted key brings the old record back. Most Filtro functions only build
 * text and values, but the two for the last record also query the generator. BuscaCampo and the
 * two prompts stand apart from this path.
 */
#include "core/xRotinasNavegacao.h"

#include <QRegularExpression>

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "core/xPrograma.h"
#include "core/xRotinasChaves.h"
#include "core/xSGBD.h"
#include "platform/db/Identifier.h"

namespace {

// The one parameter name used in all statements here; the text of a filter and its value map must
// agree on it.
const QString kChave = QStringLiteral("NAVCHAVE");

// Names reach the statement text, so only plain identifiers pass.
const QString& nome(const QString& identificador)
{
    // SQL parameters can stand for values but not for table or column names, which is why names
    // are checked and then inserted as text.
    return db::plainIdentifier(identificador, QStringLiteral("Nome inválido em comando: %1"));
}

// Used only when FiltroUltimoExistente is called without a database. It falls back to the main one
// when SGBD is not created, the system name matches none of these, or the matching pointer is
// null.
db::Database& bancoDoSistema()
{
    db::Database* banco = nullptr;
    if (SGBD) {
        if (NomeSistema == QLatin1String("contabil"))
            banco = SGBD->Contabil;
        else if (NomeSistema == QLatin1String("estoque"))
            banco = SGBD->Almoxa;
        else if (NomeSistema == QLatin1String("patrimonio") || NomeSistema.toLower() == QLatin1String("frota"))
            banco = SGBD->Patrim;
    }
    return banco ? *banco : BancoPrincipal();
}

FiltroRegistro chaveIgual(const QString& coluna, qint64 valor)
{
    return {QStringLiteral("WHERE %1 = :%2").arg(nome(coluna), kChave), {{kChave, valor}}};
}

qint64 chaveAtual(db::DataSet& dados, const QString& coluna)
{
    // 0 stands for "no current record", whether the dataset is closed, empty or has a NULL key;
    // vaiPara relies on this to know that there is nothing to return to.
    if (!dados.active() || dados.isEmpty())
        return 0;
    db::Field& campo = dados.field(coluna);
    return campo.isNull() ? 0 : campo.asLargeInt();
}

void abre(db::DataSet& dados, int linha, const FiltroRegistro& filtro)
{
    AplicaFiltro(dados, linha, filtro);
    dados.open();
}

}  // namespace

bool BuscaCampo(const QString& tabela, const QString& colunaChave, const QVariant& chave, const QString& coluna,
                const QString& mensagem, QString& resultado)
{
    // SGBD must already exist here, as its transaction is used without a test.
    db::Statement q(BancoPrincipal(), SGBD->TransFatura);
    q.setSql(QStringLiteral("SELECT FIRST 1 %1 FROM %2 WHERE %3 = :%4")
                 .arg(nome(coluna), nome(tabela), nome(colunaChave), kChave));
    q.param(kChave).setValue(chave);
    q.execute();
    if (q.next()) {
        resultado = q.value(0).toString();
        q.close();
        return true;
    }
    // Clearing the result keeps a value from an earlier search from passing for this one.
    resultado.clear();
    ui::Dialogs::warning(mensagem.isEmpty() ? QStringLiteral("Registro não Encontrado") : mensagem);
    return false;
}

FiltroRegistro FiltroPrimeiro(const QString& colunaChave, const QString& tabela)
{
    // The subquery runs over the whole table, so conditions on other lines of the dataset's select
    // do not influence which key is chosen.
    return {QStringLiteral("WHERE %1 = (SELECT MIN(%1) FROM %2)").arg(nome(colunaChave), nome(tabela)), {}};
}

FiltroRegistro FiltroAnterior(const QString& colunaChave, const QString& tabela, qint64 atual)
{
    // One query for the true neighbour: a gap in the keys, however wide, is crossed.
    return {QStringLiteral("WHERE %1 = (SELECT MAX(%1) FROM %2 WHERE %1 < :%3)")
                .arg(nome(colunaChave), nome(tabela), kChave),
            {{kChave, atual}}};
}

FiltroRegistro FiltroProximo(const QString& colunaChave, const QString& tabela, qint64 atual)
{
    return {QStringLiteral("WHERE %1 = (SELECT MIN(%1) FROM %2 WHERE %1 > :%3)")
                .arg(nome(colunaChave), nome(tabela), kChave),
            {{kChave, atual}}};
}

FiltroRegistro FiltroUltimo(const QString& colunaChave, const QString& gerador, db::Database& banco)
{
    // An increment of 0 reads the generator without advancing it, so browsing uses up no keys.
    return chaveIgual(colunaChave, db::nextGeneratorValue(banco, gerador, 0));
}

FiltroRegistro FiltroUltimoExistente(const QString& colunaChave, const QString& tabela, const QString& gerador,
                                     db::Database* banco, db::Transaction* transacao)
{
    db::Database& alvo = banco ? *banco : bancoDoSistema();
    // The generator's value is an upper limit: with the generator at 120 and keys 115, 117 and
    // 9000 in the table, the result is 117.
    const qint64 limite = db::nextGeneratorValue(alvo, gerador, 0, transacao);
    const QVariant maior = db::scalar(alvo,
                                      QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %1 <= :%3")
                                          .arg(nome(colunaChave), nome(tabela), kChave),
                                      {{kChave, limite}}, transacao);
    // With no key in range the filter asks for key 0, which is meant to find nothing, so the
    // caller sees an empty dataset and not an error.
    return chaveIgual(colunaChave, maior.isNull() ? 0 : maior.toLongLong());
}

void AplicaFiltro(db::DataSet& dados, int linha, const FiltroRegistro& filtro)
{
    // The line goes in before the values because it brings the parameter they are bound to.
    // FiltroPrimeiro has no values, and the loop then does nothing.
    dados.sql().setLine(linha, filtro.linha);
    for (auto it = filtro.valores.cbegin(); it != filtro.valores.cend(); ++it)
        dados.param(it.key()).setValue(it.value());
}

namespace {

void vaiPara(db::DataSet& dados, const QString& colunaChave, const QString& gerador, int linha, Direcao direcao,
             const QString& tabela, qint64 atual)
{
    // The key in `atual` was read beforehand, since closing loses the current row. With keys 5, 9
    // and 14, Proximo from 9 opens 14; from 14 it finds nothing, reopens 14 and warns.
    dados.close();

    QString aviso;
    switch (direcao) {
    case Direcao::Primeiro:
        abre(dados, linha, FiltroPrimeiro(colunaChave, tabela));
        break;
    case Direcao::Anterior:
        abre(dados, linha, FiltroAnterior(colunaChave, tabela, atual));
        if (dados.isEmpty())
            aviso = QStringLiteral("Atenção você já está no primeiro registro da tabela");
        break;
    case Direcao::Proximo:
        abre(dados, linha, FiltroProximo(colunaChave, tabela, atual));
        if (dados.isEmpty())
            aviso = QStringLiteral("Atenção você já está no ultimo registro da tabela");
        break;
    case Direcao::Ultimo: {
        // The generator is read on the dataset's own database, because its table lives there.
        db::Database* banco = dados.database() ? dados.database() : &BancoPrincipal();
        abre(dados, linha, FiltroUltimo(colunaChave, gerador, *banco));
        // The generator's value may belong to a deleted or unsaved record. Only then is the
        // second, costlier search for the highest existing key made.
        if (dados.isEmpty()) {
            dados.close();
            abre(dados, linha, FiltroUltimoExistente(colunaChave, tabela, gerador, banco, dados.transaction()));
        }
        break;
    }
    }
    // Every way that finds nothing ends on the record the user stood on.
    if (dados.isEmpty() && atual != 0) {
        dados.close();
        abre(dados, linha, chaveIgual(colunaChave, atual));
    }
    // The warning waits until the old record has been reopened.
    if (!aviso.isEmpty())
        ui::Dialogs::warning(aviso);
}

}  // namespace

void NavegaRegistro(const QString& colunaChave, const QString& gerador, db::DataSource& fonte, int linha,
                    Direcao direcao)
{
    db::DataSet* conjunto = fonte.dataSet();
    if (!conjunto)
        throw db::DataError(QStringLiteral("Fonte de dados sem tabela"));
    db::DataSet& dados = *conjunto;
    const QString tabela = nome(dados.objectName());
    const qint64 atual = chaveAtual(dados, colunaChave);

    // Keeps the bound controls from following the closing and reopening in between. Each disable
    // needs its enable, so the catch block restores them before passing the exception on.
    dados.disableControls();
    try {
        vaiPara(dados, colunaChave, gerador, linha, direcao, tabela, atual);
    } catch (...) {
        dados.enableControls();
        throw;
    }
    dados.enableControls();
    dados.refresh();
}

CodigoDigitado PerguntaCodigo()
{
    // The answers differ by flags: cancelled or invalid leaves both false, empty sets only
    // `vazio`, and a number sets only `respondido`. Zero and negative numbers are accepted here,
    // unlike in NumeroDoIrPara.
    CodigoDigitado r;
    const std::optional<QString> resposta =
        ui::Dialogs::inputQuery(QStringLiteral("Digite o Código"), QStringLiteral("Código"));
    if (!resposta)
        return r;
    if (resposta->trimmed().isEmpty()) {
        r.vazio = true;
        return r;
    }
    bool ok = false;
    // toInt also fails on a number too large for int, so "3000000000" is reported as invalid.
    r.codigo = resposta->trimmed().toInt(&ok);
    if (!ok) {
        ui::Dialogs::warning(QStringLiteral("Código inválido!"));
        r.codigo = 0;
        return r;
    }
    r.respondido = true;
    return r;
}

std::optional<int> NumeroDoIrPara()
{
    const std::optional<QString> texto = ui::Dialogs::inputQuery(QStringLiteral("Ir Para"), QStringLiteral("Codigo..."));
    if (!texto)
        return std::nullopt;
    bool ok = false;
    const int numero = texto->trimmed().toInt(&ok);
    if (!ok || numero <= 0)
        return std::nullopt;
    return numero;
}
