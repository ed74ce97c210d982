/*
 * Loads twelve fixed-width files into their database tables with one routine driven by a list of
 * definitions. The same definition supplies the file name, the preview's titles and cells, and the
 * SQL that Carrega runs. For each line Carrega binds the fields to a lookup and an insert, inserts
 * when the lookup finds nothing, and commits in batches. Three tables need more: diagnosis links
 * require the procedure in SERVICOS, occupation links require it in PROCEDIMENTO, and occupations
 * draw their key from a generator. Those two registers must therefore be filled first, or the
 * linked lines are left out.
 */
#include "billing/catalogue/imports/xSigtapCargas.h"

#include <optional>

#include "billing/catalogue/imports/xSigtapCampos.h"
#include "billing/catalogue/imports/xSigtapGerador.h"
#include "platform/db/EngineError.h"
#include "platform/db/Param.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/UnitOfWork.h"

namespace sigtap {

namespace {

struct Parametro {
    // The SQL parameter's name without the colon. It may be absent from one or both statements of
    // the definition, because define ignores names it does not find.
    const char* nome;
    // Index into Definicao::campos, from 0, not a position in the line.
    int campo;
    // When false the padding blanks go to the database with the field, in the lookup as well as in
    // the insert, so both compare and store the same text.
    bool apara;
};

// One file: its fields (start, length), grid titles, the fields that must not be empty,
// the lookup that finds a line already loaded, the insert, and the inserts per commit.
struct Definicao {
    Tabela tabela;
    const char* arquivo;
    // Start is 1-based, as Campo expects. One preview column is made per entry, so titulos needs
    // the same number of entries in the same order.
    std::vector<std::pair<int, int>> campos;
    std::vector<const char*> titulos;
    // Indexes into campos. A line is skipped when one of these fields is blank after trimming.
    std::vector<int> chaves;
    // What this compares decides what a later file adds. Where it includes COMPETENCIA or
    // DT_COMPETENCIA, the lines of another period are inserted beside the old ones; where it does
    // not, as for groups and occupations, the row already stored stays unchanged.
    const char* existe;
    const char* insere;
    std::vector<Parametro> parametros;
    // Counts inserts, not lines read. With 1, each insert is committed by itself, so an error
    // loses no earlier line.
    int lote;
};

const std::vector<Definicao>& definicoes()
{
    // Built once on first use and kept, so the references handed out by definicao stay valid.
    // Within a file each field starts where the one before ends: in tb_grupo.txt 1 + 2 = 3 and 3 +
    // 100 = 103. The diagnosis file is the exception: its second field ends at position 14 and the
    // third starts at 16.
    static const std::vector<Definicao> d = {
        {Tabela::Cid, "rl_procedimento_cid.txt", {{1, 10}, {11, 4}, {16, 6}},
         {"Procedimento", "CID-10", "Competência"}, {0},
         // The catalogue keeps a diagnosis once per code and fee table (its unique key), whatever
         // the group: a line of another group with the same code and diagnosis is loaded already.
         "select first 1 1 from CIDPROC where CODIGOAMB = :CODIGOAMB and TABELA = :TABELA and CID10 = :CID10",
         "insert into CIDPROC (GRUPOSUS, CODIGOAMB, CID10, TABELA) values (:GRUPOSUS, :CODIGOAMB, :CID10, :TABELA)",
         {{"PROCEDIMENTO", 0, true}, {"CID10", 1, false}}, 201},
        {Tabela::Grupo, "tb_grupo.txt", {{1, 2}, {3, 100}, {103, 6}}, {"Código", "Grupo", "Competência"}, {0},
         "select first 1 1 from GRUPOSUS where CODIGO = :CODIGO",
         "insert into GRUPOSUS (CODIGO, DESCRICAO, COMPETENCIA) values (:CODIGO, :DESCRICAO, :COMPETENCIA)",
         {{"CODIGO", 0, false}, {"DESCRICAO", 1, true}, {"COMPETENCIA", 2, false}}, 201},
        {Tabela::SubGrupo, "tb_sub_grupo.txt", {{1, 2}, {3, 2}, {5, 100}, {105, 6}},
         {"Cod.Grupo", "Cod.SubGrupo", "Descrição", "Competência"}, {0},
         "select first 1 1 from SUBGRUPOSUS where COD_GRUPO = :COD_GRUPO and CODIGO = :CODIGO",
         "insert into SUBGRUPOSUS (CODIGO, COD_GRUPO, DESCRICAO, COMPETENCIA)\n"
         "values (:CODIGO, :COD_GRUPO, :DESCRICAO, :COMPETENCIA)",
         {{"COD_GRUPO", 0, false}, {"CODIGO", 1, false}, {"DESCRICAO", 2, true}, {"COMPETENCIA", 3, false}}, 201},
        {Tabela::FormaOrganizacao, "tb_forma_organizacao.txt", {{1, 2}, {3, 2}, {5, 2}, {7, 100}, {107, 6}},
         {"Cod.Grupo", "Cod.SubGrupo", "Cod.Forma Org.", "Descrição", "Competência"}, {0},
         "select first 1 1 from FORMA_ORG where CODIGO = :CODIGO and COD_GRUPO = :COD_GRUPO\n"
         "and COD_SUBGRUPO = :COD_SUBGRUPO",
         "insert into FORMA_ORG (CODIGO, COD_GRUPO, COD_SUBGRUPO, DESCRICAO, COMPETENCIA)\n"
         "values (:CODIGO, :COD_GRUPO, :COD_SUBGRUPO, :DESCRICAO, :COMPETENCIA)",
         {{"COD_GRUPO", 0, false}, {"COD_SUBGRUPO", 1, false}, {"CODIGO", 2, false}, {"DESCRICAO", 3, true},
          {"COMPETENCIA", 4, false}},
         201},
        {Tabela::Ocupacao, "tb_ocupacao.txt", {{1, 6}, {7, 156}}, {"Cod.CBO", "Nome CBO"}, {0},
         "select first 1 1 from CBOSUS where CODIGO = :CODIGO",
         "insert into CBOSUS (ID, CODIGO, DESCRICAO) values (:ID, :CODIGO, :DESCRICAO)",
         {{"CODIGO", 0, false}, {"DESCRICAO", 1, false}}, 201},
        {Tabela::ProcedimentoOcupacao, "rl_procedimento_ocupacao.txt", {{1, 10}, {11, 6}, {17, 6}},
         {"Procedimento", "CBO", "Competência"}, {0},
         "select first 1 1 from PROCEDIMENTO_CBOSUS where COD_CBO = :COD_CBO and PROCEDIMENTO = :PROCEDIMENTO\n"
         "and COMPETENCIA = :COMPETENCIA",
         "insert into PROCEDIMENTO_CBOSUS (COD_PROCEDIMENTO, COD_CBO, USUARIO_INC, COMPETENCIA, PROCEDIMENTO)\n"
         "values (:COD_PROCEDIMENTO, :COD_CBO, 'TREVANO', :COMPETENCIA, :PROCEDIMENTO)",
         {{"PROCEDIMENTO", 0, false}, {"COD_CBO", 1, false}, {"COMPETENCIA", 2, false}}, 201},
        {Tabela::Servico, "tb_servico.txt", {{1, 3}, {4, 120}, {124, 6}}, {"Cod.Serviço", "Descrição", "Competência"},
         {0}, "select first 1 1 from TB_SERVICO where CO_SERVICO = :CO_SERVICO and DT_COMPETENCIA = :DT_COMPETENCIA",
         "insert into TB_SERVICO (CO_SERVICO, NO_SERVICO, DT_COMPETENCIA)\n"
         "values (:CO_SERVICO, :NO_SERVICO, :DT_COMPETENCIA)",
         {{"CO_SERVICO", 0, false}, {"NO_SERVICO", 1, true}, {"DT_COMPETENCIA", 2, false}}, 1},
        {Tabela::ServicoClassificacao, "tb_servico_classificacao.txt", {{1, 3}, {4, 3}, {7, 150}, {157, 6}},
         {"Cod.Serviço", "Cod.Classificacao", "Descrição", "Competência"}, {0, 1},
         "select first 1 1 from TB_SERVICO_CLASSIFICACAO where CO_SERVICO = :CO_SERVICO\n"
         "and CO_CLASSIFICACAO = :CO_CLASSIFICACAO and DT_COMPETENCIA = :DT_COMPETENCIA",
         "insert into TB_SERVICO_CLASSIFICACAO (CO_SERVICO, CO_CLASSIFICACAO, NO_CLASSIFICACAO, DT_COMPETENCIA)\n"
         "values (:CO_SERVICO, :CO_CLASSIFICACAO, :NO_CLASSIFICACAO, :DT_COMPETENCIA)",
         {{"CO_SERVICO", 0, false}, {"CO_CLASSIFICACAO", 1, false}, {"NO_CLASSIFICACAO", 2, true},
          {"DT_COMPETENCIA", 3, false}},
         1},
        {Tabela::ProcedimentoServico, "rl_procedimento_servico.txt", {{1, 10}, {11, 3}, {14, 3}, {17, 6}},
         {"Cod.Procedimento", "Cod.Serviço", "Cod.Classificação", "Competência"}, {0},
         "select first 1 1 from RL_PROCEDIMENTO_SERVICO where CO_PROCEDIMENTO = :CO_PROCEDIMENTO\n"
         "and CO_SERVICO = :CO_SERVICO and CO_CLASSIFICACAO = :CO_CLASSIFICACAO\n"
         "and DT_COMPETENCIA = :DT_COMPETENCIA",
         "insert into RL_PROCEDIMENTO_SERVICO (CO_PROCEDIMENTO, CO_SERVICO, CO_CLASSIFICACAO, DT_COMPETENCIA)\n"
         "values (:CO_PROCEDIMENTO, :CO_SERVICO, :CO_CLASSIFICACAO, :DT_COMPETENCIA)",
         {{"CO_PROCEDIMENTO", 0, false}, {"CO_SERVICO", 1, true}, {"CO_CLASSIFICACAO", 2, true},
          {"DT_COMPETENCIA", 3, false}},
         201},
        {Tabela::ProcedimentoRegistro, "rl_procedimento_registro.txt", {{1, 10}, {11, 2}, {13, 6}},
         {"Procedimento", "Cod.Registro", "Competência"}, {0},
         "select first 1 1 from RL_PROCEDIMENTO_REGISTRO where TIPO = :TIPO and PROCEDIMENTO = :PROCEDIMENTO\n"
         "and COMPETENCIA = :COMPETENCIA",
         "insert into RL_PROCEDIMENTO_REGISTRO (TIPO, PROCEDIMENTO, COMPETENCIA)\n"
         "values (:TIPO, :PROCEDIMENTO, :COMPETENCIA)",
         {{"PROCEDIMENTO", 0, false}, {"TIPO", 1, false}, {"COMPETENCIA", 2, false}}, 1},
        {Tabela::ProcedimentoDetalhe, "rl_procedimento_detalhe.txt", {{1, 10}, {11, 3}, {14, 6}},
         {"Cod.Procedimento", "Cod.Detalhe", "Competência"}, {0},
         "select first 1 1 from RL_PROCEDIMENTO_DETALHE where CO_PROCEDIMENTO = :CO_PROCEDIMENTO\n"
         "and CO_DETALHE = :CO_DETALHE and DT_COMPETENCIA = :DT_COMPETENCIA",
         "insert into RL_PROCEDIMENTO_DETALHE (CO_PROCEDIMENTO, CO_DETALHE, DT_COMPETENCIA)\n"
         "values (:CO_PROCEDIMENTO, :CO_DETALHE, :DT_COMPETENCIA)",
         {{"CO_PROCEDIMENTO", 0, false}, {"CO_DETALHE", 1, true}, {"DT_COMPETENCIA", 2, true}}, 1},
        {Tabela::Detalhe, "tb_detalhe.txt", {{1, 3}, {4, 100}, {104, 6}},
         {"Cód.Detalhe", "Nome Detalhe", "Competência"}, {0},
         "select first 1 1 from TB_DETALHE where CO_DETALHE = :CO_DETALHE and NO_DETALHE = :NO_DETALHE\n"
         "and DT_COMPETENCIA = :DT_COMPETENCIA",
         "insert into TB_DETALHE (CO_DETALHE, NO_DETALHE, DT_COMPETENCIA)\n"
         "values (:CO_DETALHE, :NO_DETALHE, :DT_COMPETENCIA)",
         {{"CO_DETALHE", 0, false}, {"NO_DETALHE", 1, false}, {"DT_COMPETENCIA", 2, false}}, 1},
    };
    return d;
}

const Definicao& definicao(Tabela t)
{
    for (const Definicao& d : definicoes())
        if (d.tabela == t)
            return d;
    // Each value of Tabela has its entry above, so this line is not reached for them. A new value
    // added without an entry would silently be handled as the diagnosis file.
    return definicoes().front();
}

// The field index must be valid for this definition's campos; it is not checked here.
QString campo(const Definicao& d, const QString& linha, int i, bool apara)
{
    const QString v = Campo(linha, d.campos[i].first, d.campos[i].second);
    return apara ? v.trimmed() : v;
}

// Sets a parameter only if the statement has it. This lets Carrega offer one list of names to both
// statements: NO_SERVICO, for example, is in the insert of the services but not in their lookup.
void define(db::Statement& s, const QString& nome, const QVariant& valor)
{
    if (db::Param* p = s.params().find(nome))
        p->setValue(valor);
}

// Tells whether the statement gives at least one row. It is closed again at once so that the next
// line can bind new values and execute it anew.
bool encontra(db::Statement& s)
{
    s.execute();
    const bool achou = s.next();
    s.close();
    return achou;
}

// The register code of a procedure, by its ten-digit code; empty when unknown.
class CodigoDoRegistro {
public:
    // The SQL is set once and only the parameter changes from call to call. The statement refers
    // to the caller's transaction, so this object must not outlive it.
    CodigoDoRegistro(db::Database& banco, db::Transaction& tr) : s_(banco, &tr)
    {
        s_.setSql(QStringLiteral("select first 1 CODIGO from PROCEDIMENTO where CODPROC = :CODPROC"));
    }
    // No value means that no row has this code; a row whose CODIGO is null still gives a value,
    // holding a null variant.
    std::optional<QVariant> operator()(const QString& codproc)
    {
        s_.param(QStringLiteral("CODPROC")).setValue(codproc);
        s_.execute();
        std::optional<QVariant> v;
        if (s_.next())
            v = s_.value(0);
        s_.close();
        return v;
    }

private:
    db::Statement s_;
};

}  // namespace

// The lookups in Carrega read no table of this list except the one being loaded, but they do need
// SERVICOS and PROCEDIMENTO, which are loaded elsewhere.
const std::vector<Tabela>& OrdemDasCargas()
{
    static const std::vector<Tabela> ordem = {
        Tabela::Cid,      Tabela::Grupo,         Tabela::SubGrupo,       Tabela::FormaOrganizacao,
        Tabela::Ocupacao, Tabela::ProcedimentoOcupacao, Tabela::Servico, Tabela::ServicoClassificacao,
        Tabela::ProcedimentoServico, Tabela::ProcedimentoRegistro, Tabela::ProcedimentoDetalhe, Tabela::Detalhe,
    };
    return ordem;
}

QString NomeArquivo(Tabela t) { return QString::fromLatin1(definicao(t).arquivo); }

QStringList Titulos(Tabela t)
{
    QStringList l;
    // The titles hold accented letters as UTF-8, unlike the file names and the SQL, which are
    // plain ASCII and can go through fromLatin1.
    for (const char* titulo : definicao(t).titulos)
        l << QString::fromUtf8(titulo);
    return l;
}

QStringList LinhaTela(Tabela t, const QString& linha)
{
    const Definicao& d = definicao(t);
    QStringList l;
    // Gives one cell per field even for a short line, whose missing fields become empty cells.
    for (int i = 0; i < int(d.campos.size()); ++i)
        l << campo(d, linha, i, true);
    return l;
}

// Runs the whole file and returns instead of throwing when the database reports an error. Batches
// committed before the error stay and are counted in `incluidas`; on a repeated load the lookup
// skips their lines.
ResultadoCarga Carrega(Tabela t, const QStringList& linhas, db::Database& banco, db::Transaction& tr,
                       int tabelaServIns, const std::function<void(int)>& passo)
{
    const Definicao& d = definicao(t);
    ResultadoCarga r;
    r.arquivo = NomeArquivo(t);
    // Stays -1 until the first line, so an error while the statements are prepared is reported as
    // "linha 0".
    int linhaAtual = -1;
    // Declared outside the try so that the handlers can end it. The statements live inside the try
    // and are already destroyed when a handler undoes the batch.
    std::optional<db::UnitOfWork> lote;
    int semCommit = 0;   // inserts of the open batch, undone with it on an error
    try {
        lote.emplace(tr);
        db::Statement existe(banco, &tr), insere(banco, &tr), catalogo(banco, &tr);
        existe.setSql(QString::fromLatin1(d.existe));
        insere.setSql(QString::fromLatin1(d.insere));
        // Asks whether the fee table has the procedure under its full code. The coalesce is needed
        // because in SQL a null group joined to a code gives null, which equals nothing.
        catalogo.setSql(QStringLiteral(
            "select first 1 1 from SERVICOS where TABELA = :TABELA and A_CODAMB = :CODIGOAMB\n"
            "and coalesce(GRUPOSUS, '') || A_CODAMB = :PROCEDIMENTO"));
        CodigoDoRegistro codigoDoRegistro(banco, tr);
        // Done once before the first key is drawn, since existing rows of CBOSUS may have higher
        // keys than the generator has given.
        if (t == Tabela::Ocupacao)
            ElevaGerador(banco, tr, QStringLiteral("GEN_CBOSUS"), QStringLiteral("select max(ID) from CBOSUS"));
        // The catalogue's answer is kept while consecutive lines name the same procedure, so a run
        // of twenty diagnoses costs one query. The first line always asks: its procedure is not
        // empty, as the key check has passed, and so differs from this empty start.
        QString procedimentoAnterior;
        bool noCatalogo = false;
        for (int j = 0; j < linhas.size(); ++j) {
            linhaAtual = j;
            const QString& linha = linhas[j];
            bool vazia = false;
            // The fields are trimmed for this test whatever their `apara` says, so a field of
            // blanks counts as empty.
            for (int c : d.chaves)
                vazia = vazia || campo(d, linha, c, true).isEmpty();
            if (!vazia) {
                // Both statements receive the same values, so a line that was inserted is found by
                // the lookup the next time.
                for (const Parametro& p : d.parametros) {
                    const QString v = campo(d, linha, p.campo, p.apara);
                    define(existe, QString::fromLatin1(p.nome), v);
                    define(insere, QString::fromLatin1(p.nome), v);
                }
                bool grava = true;
                // The file gives ten digits in one field, while the catalogue keeps them in two
                // columns: "0301010072" becomes group "03" and code "01010072". The joined form is
                // bound as well, for the catalogue query.
                if (t == Tabela::Cid) {
                    const QString procedimento = campo(d, linha, 0, true);
                    for (db::Statement* s : {&existe, &insere, &catalogo}) {
                        define(*s, QStringLiteral("TABELA"), tabelaServIns);
                        define(*s, QStringLiteral("CODIGOAMB"), Campo(linha, 3, 8));
                        define(*s, QStringLiteral("GRUPOSUS"), Campo(linha, 1, 2));
                        define(*s, QStringLiteral("PROCEDIMENTO"), procedimento);
                    }
                    if (procedimento != procedimentoAnterior) {
                        noCatalogo = encontra(catalogo);
                        procedimentoAnterior = procedimento;
                    }
                    // A diagnosis whose procedure is not in this fee table is passed over without
                    // an error.
                    grava = noCatalogo;
                }
                // The lookup runs on the same transaction as the insert, so it also sees rows of
                // the open batch: a line repeated within the file is inserted once. It is not run
                // for a line already ruled out.
                if (grava && !encontra(existe)) {
                    if (t == Tabela::ProcedimentoOcupacao) {
                        // The link stores the register's own code beside the procedure's. A
                        // procedure the register lacks is passed over, not reported as a failure.
                        const std::optional<QVariant> codigo = codigoDoRegistro(campo(d, linha, 0, false));
                        grava = codigo.has_value();
                        if (grava)
                            define(insere, QStringLiteral("COD_PROCEDIMENTO"), *codigo);
                    }
                    // Drawn only after the lookup, so lines already loaded use up no key.
                    if (t == Tabela::Ocupacao)
                        define(insere, QStringLiteral("ID"), ProximoDoGerador(banco, tr, QStringLiteral("GEN_CBOSUS")));
                    if (grava) {
                        insere.execute();
                        ++semCommit;
                    }
                }
            }
            // With a batch of 201, a file of 450 new lines commits after inserts 201 and 402, and
            // the last 48 are left for the commit after the loop. Lines that insert nothing do not
            // bring a commit nearer.
            if (semCommit >= d.lote) {
                lote->commit();
                // Added only after the commit has succeeded, so the total never includes rows that
                // were undone.
                r.incluidas += semCommit;
                semCommit = 0;
                // Each batch needs a new unit of work, because the one just committed is finished.
                lote.emplace(tr);
            }
            // Called for skipped lines too, so progress reaches the last line whatever was
            // inserted.
            if (passo)
                passo(j);
        }
        // Commits what the last batch holds, possibly nothing. An error here is reported with the
        // number of the last line.
        lote->commit();
        r.incluidas += semCommit;
    } catch (const db::EngineError& e) {
        // Dropping the unit of work without a commit undoes the open batch; its inserts were never
        // added to `incluidas`.
        lote.reset();
        // The index is turned into a 1-based number: an error at index 36 reads "linha 37".
        r.falha = QStringLiteral("linha %1: %2").arg(linhaAtual + 1).arg(e.text());
    } catch (const db::DataError& e) {
        lote.reset();
        r.falha = QStringLiteral("linha %1: %2").arg(linhaAtual + 1).arg(e.message());
    }
    return r;
}

}  // namespace sigtap
