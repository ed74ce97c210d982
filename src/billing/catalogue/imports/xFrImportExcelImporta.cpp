// The import of "Inserir dados para o Destino": one insert per spreadsheet row, filled in
// three passes (the defaults, the paired cells, the paired cells left empty), each row
// committed on its own; a row that fails is logged and the import goes on.
#include <QLineEdit>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVariantMap>

#include "billing/catalogue/imports/xFrImportExcel.h"
#include "billing/catalogue/imports/xImportTipos.h"
#include "billing/catalogue/imports/xMapaColunas.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Identifier.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

namespace frimportexcel {

// Removes a single line feed at the end; further ones, and breaks inside the text, stay.
QString semQuebraFinal(QString texto)
{
    if (texto.endsWith(u'\n'))
        texto.chop(1);
    return texto;
}

}  // namespace frimportexcel

using frimportexcel::semQuebraFinal;

// What one run of the import keeps between rows: the statement is prepared once and executed again
// for each row with new parameters.
struct TFrImportExcel::Comando {
    QList<CampoDestino> campos;      // the columns the insert names, in the map's order
    QString chave;
    bool gerador = false;
    // Declared before the statement that uses it: members are destroyed in reverse order, so the
    // statement goes first.
    std::unique_ptr<db::Transaction> transacao;
    std::unique_ptr<db::Statement> insert;
    // Per row: what the error text names.
    QString ultimoCampo, ultimoValor;
};

// Checks the maps and boxes and prepares the insert. Whatever is wrong with them throws here,
// before a row has been written. With the defaults for SERVICOS the text begins "insert into
// SERVICOS (A_CODAMB, A_NOME" and the generator's expression stands in the place of the key's
// parameter.
std::unique_ptr<TFrImportExcel::Comando> TFrImportExcel::preparaComando()
{
    if (tabela_.isEmpty())
        throw db::DataError(QStringLiteral("Abra a tabela destino antes de importar"));
    const QString tabela = db::plainIdentifier(tabela_, QStringLiteral("Nome de tabela inválido: %1"));
    // Ignores case and outer blanks, and returns the table's own entry, so that the SQL gets the
    // stored spelling and not the typed one. The pointer is good as long as campos_ does not
    // change.
    auto campoDaTabela = [this](const QString& nome) -> const CampoDestino* {
        for (const CampoDestino& c : campos_)
            if (c.nome.compare(nome.trimmed(), Qt::CaseInsensitive) == 0)
                return &c;
        return nullptr;
    };
    auto comando = std::make_unique<Comando>();
    // The key and the generator come from editable boxes: only a column of the table and
    // a generator of the database enter the statement.
    const CampoDestino* chave = campoDaTabela(w_Chave->text());
    if (!chave)
        throw db::DataError(QStringLiteral("O campo chave %1 não pertence à tabela %2").arg(w_Chave->text(), tabela));
    comando->chave = chave->nome;
    comando->gerador = CheckBox1->isChecked();
    QString gerador;
    if (comando->gerador) {
        gerador = w_Generator->text().trimmed().toUpper();
        // The identifier test comes first, so the database is not asked about a malformed name.
        // Both tests matter because the name is joined into the SQL text.
        const bool existe = db::isPlainIdentifier(gerador) &&
                            db::scalar(banco_,
                                       QStringLiteral("select count(*) from RDB$GENERATORS where RDB$GENERATOR_NAME = :G"),
                                       {{QStringLiteral("G"), gerador}})
                                    .toInt() > 0;
        if (!existe)
            throw db::DataError(QStringLiteral("O generator %1 não existe no banco de dados").arg(w_Generator->text()));
    }
    const bool temGrupoSus = temGrupoSus_;
    QStringList nomes, valores;
    for (int r = 1; r < Tab2->rowCount(); ++r) {
        const QString ordem = importexcel::celulaDaGrade(*Tab2, r, 0).trimmed();
        // Writes the trimmed pairing back into the grid, because importaLinha compares the cells
        // of Tab2 as they stand: " 3" would not match column "3", nor " +" the default mark.
        if (QTableWidgetItem* item = Tab2->item(r, 0))
            item->setText(ordem);
        // A blank pairing is not "0": the column stays in the insert and goes in as null.
        if (ordem == u"0")
            continue;
        const CampoDestino* campo = campoDaTabela(importexcel::celulaDaGrade(*Tab2, r, 1));
        if (!campo)
            throw db::DataError(
                QStringLiteral("O campo %1 não pertence à tabela %2").arg(importexcel::celulaDaGrade(*Tab2, r, 1), tabela));
        if (comando->gerador && campo->nome == comando->chave)
            continue;   // the generator gives the key
        db::plainIdentifier(campo->nome, QStringLiteral("Nome de campo inválido: %1"));
        // A column listed twice is named once, since an insert may not repeat it. GRUPOSUS is left
        // to the step below, which adds it with its own parameter.
        if (nomes.contains(campo->nome) || (temGrupoSus && campo->nome == u"GRUPOSUS"))
            continue;
        comando->campos << *campo;
        nomes << campo->nome;
        valores << u':' + campo->nome;
    }
    // Firebird draws the number while inserting, and generators stand outside transactions, so a
    // row that is rolled back can leave a gap in the keys.
    if (comando->gerador) {
        nomes << comando->chave;
        valores << QStringLiteral("gen_id(%1, 1)").arg(gerador);
    }
    if (temGrupoSus) {
        nomes << QStringLiteral("GRUPOSUS");
        valores << QStringLiteral(":GRUPOSUS");
    }
    comando->transacao = std::make_unique<db::Transaction>(banco_);
    comando->insert = std::make_unique<db::Statement>(banco_, comando->transacao.get());
    comando->insert->setSql(QStringLiteral("insert into %1 (%2) values (%3)")
                                .arg(tabela, nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
    comando->insert->prepare();
    return comando;
}

// Collects the values of grid row `linha` by column name and inserts them. Later passes write over
// or complete earlier ones, so their order counts. An exception leaves the transaction for the
// caller to roll back.
void TFrImportExcel::importaLinha(Comando& comando, int linha)
{
    comando.ultimoCampo.clear();
    comando.ultimoValor.clear();
    QVariantMap valores;
    // Searches only the columns of the insert, so rows of Tab2 left out by preparaComando are
    // ignored in all three passes.
    auto tipoDe = [&comando](const QString& nome) -> const CampoDestino* {
        for (const CampoDestino& c : comando.campos)
            if (c.nome.compare(nome.trimmed(), Qt::CaseInsensitive) == 0)
                return &c;
        return nullptr;
    };
    // First pass: the defaults.
    for (int d = 1; d < Tab2->rowCount(); ++d) {
        const CampoDestino* campo = tipoDe(importexcel::celulaDaGrade(*Tab2, d, 1));
        const QString padrao = importexcel::celulaDaGrade(*Tab2, d, 4);
        if (campo && importexcel::celulaDaGrade(*Tab2, d, 0) == u"+" && !padrao.isEmpty())
            valores[campo->nome] = importexcel::converte(campo->tipo, padrao);
    }
    // Second pass: the paired cells, with the text rules of the procedure columns.
    for (int o = 1; o < Tab1->rowCount(); ++o) {
        const QString ordem = importexcel::celulaDaGrade(*Tab1, o, 0).trimmed();
        if (ordem.isEmpty() || ordem == u"0")
            continue;
        // Does not stop at the first match, so one spreadsheet column can fill several table
        // columns.
        for (int d = 1; d < Tab2->rowCount(); ++d) {
            const CampoDestino* campo = tipoDe(importexcel::celulaDaGrade(*Tab2, d, 1));
            if (!campo || importexcel::celulaDaGrade(*Tab2, d, 0) != ordem)
                continue;
            comando.ultimoCampo = campo->nome;
            QString texto = celulaExcel(linha, ordem.toInt());
            if (texto.isEmpty())
                continue;
            if (campo->nome == u"A_CODAMB") {
                texto = semQuebraFinal(texto);
                texto.remove(u'.').remove(u'-');
            } else if (campo->nome == u"A_NOME") {
                // Cut to the column's size, so that no name is lost to a shorter limit.
                texto = semQuebraFinal(texto).left(campo->tamanho > 0 ? campo->tamanho : texto.size());
            } else if (campo->nome == u"CHB") {
                texto = semQuebraFinal(texto);
                // Keeps what stands before the first blank, so "35 CH" gives "35"; a text without
                // blanks is kept whole.
                texto = texto.left(texto.indexOf(u' ') < 0 ? texto.size() : texto.indexOf(u' '));
            }
            // A type without a conversion gets no value here and goes in as null; BitBtn2Click has
            // listed such columns in the log.
            if (importexcel::conversaoDoTipo(campo->tipo) != importexcel::Conversao::Nenhuma)
                valores[campo->nome] = importexcel::converte(campo->tipo, texto);
        }
    }
    // Third pass: a paired column still empty takes its cell without the blanks around it.
    for (int d = 1; d < Tab2->rowCount(); ++d) {
        bool numero = false;
        const int ordem = importexcel::celulaDaGrade(*Tab2, d, 0).toInt(&numero);
        const CampoDestino* campo = tipoDe(importexcel::celulaDaGrade(*Tab2, d, 1));
        if (!numero || !campo || !valores.value(campo->nome).isNull())
            continue;
        for (int o = 1; o < Tab1->rowCount(); ++o) {
            // Compares by number where the second pass compares by text: "03" in Tab2 finds
            // nothing there, but is matched here with "3" in Tab1.
            if (importexcel::celulaDaGrade(*Tab1, o, 0).trimmed() != QString::number(ordem))
                continue;
            comando.ultimoValor = celulaExcel(linha, ordem).trimmed();
            if (importexcel::conversaoDoTipo(campo->tipo) != importexcel::Conversao::Nenhuma)
                valores[campo->nome] = importexcel::converte(campo->tipo, comando.ultimoValor, true);
        }
    }
    db::Statement& insert = *comando.insert;
    for (const CampoDestino& campo : comando.campos) {
        const QVariant v = valores.value(campo.nome);
        // An empty text is stored as null, and so is a column for which no pass found a value.
        insert.param(campo.nome).setValue(v.typeId() == QMetaType::QString && v.toString().isEmpty() ? QVariant() : v);
    }
    if (insert.sql().text().contains(QStringLiteral(":GRUPOSUS")))
        insert.param(QStringLiteral("GRUPOSUS")).setValue(QStringLiteral("00"));
    insert.execute();
    // Committed row by row, so a later failure does not undo the rows already in.
    comando.transacao->commit();
}

// Prepares first, so that a mistake in the maps ends the click with the old log still in place.
// After that each row succeeds or fails by itself.
void TFrImportExcel::BitBtn2Click()
{
    std::unique_ptr<Comando> comando = preparaComando();
    LogImporta->clear();
    for (const CampoDestino& c : campos_)
        for (int d = 1; d < Tab2->rowCount(); ++d)
            if (importexcel::celulaDaGrade(*Tab2, d, 1) == c.nome && importexcel::celulaDaGrade(*Tab2, d, 0) != u"0" &&
                importexcel::conversaoDoTipo(c.tipo) == importexcel::Conversao::Nenhuma)
                LogImporta->appendPlainText(
                    QStringLiteral("O campo %1 (%2) não é preenchido pela importação").arg(c.nome, c.tipo));
    // Row 1 holds the titles and the data ends just above the type row: with types in row 6, rows
    // 2 to 5 are imported. Without a complete read linhaTipos_ is -1 and the loop does not run.
    const int ultima = linhaTipos_ - 1;
    for (int r = 2; r <= ultima; ++r) {
        BitBtn2->setText(QString::number(r));
        try {
            importaLinha(*comando, r);
        } catch (const std::exception&) {
            // The failure may come from a conversion as well as from the insert, so the
            // transaction is rolled back only if it is active. The same transaction then serves
            // the next row.
            if (comando->transacao->active())
                comando->transacao->rollback();
            const QString erro = QStringLiteral("Erro na importação do Registro ") + comando->ultimoCampo + comando->ultimoValor;
            ui::Dialogs::error(erro);
            LogImporta->appendPlainText(erro);
        }
    }
    // Reads the destination again so that its grid shows the new rows.
    TabelaF->reopen();
    // The caption served as row counter during the loop and gets its text back.
    BitBtn2->setText(QStringLiteral("Inserir dados para o Destino"));
    ui::Dialogs::information(QStringLiteral("Termino da Importação"));
}
