/*
 * Gives a column name its caption, first from a fixed list and otherwise by turning the name
 * itself into words. LigaTitulosColunas installs this function as the hook that grids and field
 * messages ask for a caption. The list is built once, at the first lookup, and is only read after
 * that.
 */
#include "data/xTitulosColunas.h"

#include <QHash>
#include <QStringList>

#include "platform/db/Messages.h"
#include "platform/ui/GridColumn.h"

namespace {

const QHash<QString, QString>& titulos()
{
    // A local static is initialised once even when several threads arrive together, and returning
    // it by reference spares a copy of the hash at each lookup.
    static const QHash<QString, QString> t = [] {
        // Keys have to be in upper case, because TituloDaColuna raises the name before it looks: a
        // key with a small letter would not be found. The "A_" form and the bare form are separate
        // entries, as the prefix is dropped only after the lookup has failed; "A_NOME1" gives
        // "Profissional" while "NOME" gives "Nome". If a key stood twice, the later row would win,
        // since insert replaces the value.
        const std::pair<const char*, const char*> lista[] = {
            {"A_CODAMB", "Código"}, {"CODIGOAMB", "Código"}, {"CODIGOAMB1", "Cod. AMB Conta"},
            {"A_CODINSS", "Cod. SUS"}, {"A_NOME", "Nome"}, {"NOME", "Nome"}, {"A_NOME1", "Profissional"},
            {"NOMEPROCEDIMENTO", "Procedimento"}, {"NOMEMEDICO", "Profissional"}, {"A_TIPO", "Tipo"},
            {"TIPO", "Tipo"}, {"ATIVO", "Ativo"}, {"A_ATIVO", "Ativo"}, {"CODIGO", "Código"},
            {"DESCRICAO", "Descrição"}, {"DESCR", "Descrição"}, {"GRUPO_DESCRICAO", "Grupo"},
            {"VALOR", "Valor"}, {"A_VALOR", "Valor"}, {"A_VALOR1", "Valor"}, {"TOTAL", "Total"},
            {"UNITARIO", "Unitário"}, {"QUANTIDADE", "Qtde"}, {"QTDE", "Qtde"}, {"A_QUANTIDA", "Qtde Moeda"},
            {"A_QUANTIDADE", "Qtde Moeda"}, {"GLOSA", "Glosa"}, {"A_GLOSA", "Glosa"}, {"LIQUIDO", "Líquido"},
            {"DESCONTO", "Desconto"}, {"REPRESENTA", "Reapresentado"}, {"CUSTO", "Custo"},
            {"DATA", "Data"}, {"A_DATA", "Data"}, {"HORA", "Hora"}, {"A_HORA", "Hora"},
            {"DATASAIDA", "Data Saída"}, {"HORASAIDA", "Hora Saída"}, {"HORAFINAL", "Hora Final"},
            {"DATAINICIO", "Início"}, {"DATAFIM", "Fim"}, {"A_DATAFIM", "Data Fim"}, {"A_HORAFIM", "Hora Fim"},
            {"A_DATADIA", "Dia"}, {"DATAENTREGA", "Entrega"}, {"DATA1", "Incluído em"}, {"DATA2", "Alterado em"},
            {"USER1", "Incluído por"}, {"USER2", "Alterado por"}, {"A_MEDICOS", "Cód. Prof."},
            {"A_MEDICOS1", "Cód. Prof."}, {"MEDICO", "Profissional"}, {"CONVENIO", "Convênio"},
            {"TABELA", "Tabela"}, {"GRUPO", "Grupo"}, {"GRUPOSUS", "Grupo SUS"}, {"CID", "CID"},
            {"CID10", "CID-10"}, {"COBRAR", "Cobrar"}, {"SENHA", "Senha"}, {"PRESENHA", "Pré-senha"},
            {"VIA", "Via"}, {"ESPECIALIDADE", "Espec"}, {"CODESP", "Espec"}, {"PORTE", "Porte"},
            {"A_PORTE", "Porte"}, {"TERMINAL", "Terminal"}, {"UNIDADENEGOCIO", "Unid. Negócio"},
            {"A_FILME", "Filme m2"}, {"SUSTIPOATO", "Tipo Atend"}, {"GRAUPARTICIPACAO", "Grau Part."},
            {"TECNICA", "Técnica"}, {"A_SITUACAO", "Situação"}, {"MNM", "MnM"}, {"MATERIAL", "Material"},
            {"AIH_APRES", "Apresentação AIH"}, {"APRESENTACAO", "Apresentação"}, {"SERVICO", "Serviço"},
            {"CLASSIFICACAO", "Classificação"}, {"SOLICITANTE", "Solicitante"}, {"INCIDENCIA", "Incidência"},
            {"TRATAMENTO", "Tratamento"}, {"ORDEM", "Ordem"}, {"CODIGOMM", "Código"}, {"TISSBRAS", "Cód. TISS"},
            {"SIMPRO", "Simpro"}, {"TUSS", "TUSS"}, {"PACOTE", "Pacote"}, {"A_LABO", "Laboratório"},
            {"APRESENTA", "Apresentação"}, {"BRASINDICE", "Brasíndice"}, {"CODPROC", "Procedimento"},
            {"PRD_SRV", "Serviço"}, {"PRD_CLF", "Classificação"}, {"DIARIA", "Diária"},
            {"MEDICAMENTO", "Medicamento"}, {"CONTRASTE", "Contraste"}, {"HONORARIO", "Honorário"},
            {"AMB90", "AMB 90"}, {"AMB92", "AMB 92"}, {"AMB96", "AMB 96"}, {"AMB99", "AMB 99"},
            {"CBHPM3", "CBHPM 3ª"}, {"CBHPM4", "CBHPM 4ª"}, {"CBHPM5", "CBHPM 5ª"}, {"CODIGOPAC", "Prontuário"},
            {"CODIGOCPS", "Atendimento"}, {"CODIGOSERV", "Id."}, {"MATRICULA", "Matrícula"},
            {"CODIGOCPS2", "Atendimento"}, {"CODIGOINT", "Atendimento"},
            {"CODIGOPLA", "Tipo de Atend."}, {"SEXO", "Sexo"}, {"NASC", "Nascimento"}, {"IDADE", "Idade"},
            {"TELEFONE", "Telefone"}, {"CELULAR", "Celular"}, {"ENDERECO", "Endereço"}, {"BAIRRO", "Bairro"},
            {"CIDADE", "Cidade"}, {"UF", "UF"}, {"CEP", "C.E.P."}, {"EMAIL", "E-mail"}, {"OBS", "Observação"},
            {"OBSERVACAO", "Observação"}, {"STATUS", "Situação"}, {"SITUACAO", "Situação"},
            {"FATURA", "Fatura"}, {"FATURANO", "Fatura"}, {"PARCELA", "Parcela"}, {"NUMERO", "Número"},
            {"CNPJ", "CNPJ"}, {"A_CPF", "CPF"}, {"CPF", "CPF"}, {"CRM", "CRM"}, {"A_CREMEB", "Nº C.P."},
            {"ALA", "Ala"}, {"A_ALA", "Ala"}, {"LEITO", "Leito"}, {"A_LEITO", "Leito"}, {"APELIDO", "Apelido"},
            {"SIGLA", "Sigla"}, {"PERCENTUAL", "Percentual"}, {"MOEDA", "Moeda"}, {"A_CODMOE", "Moeda"},
            {"MAE", "Nome da Mãe"}, {"SEGURADO", "Segurado"},
            {"INDICE", "Índice"}, {"SEQUENCIA", "Sequência"}, {"CID101", "CID-10 Sec."}, {"EXAME", "Exame"},
            {"RESULTADO", "Resultado"}, {"PRESCRICAO", "Prescrição"}, {"DOSE", "Dose"}, {"UNIDADE", "Unidade"},
            {"INTERVALO", "Intervalo"}, {"LOTE", "Lote"}, {"VALIDADE", "Validade"}, {"ESTOQUE", "Estoque"},
        };
        QHash<QString, QString> h;
        // The column names are plain ASCII, so Latin-1 reads them. The captions carry accents and
        // are read as UTF-8; as Latin-1, each accented letter would turn into two wrong
        // characters.
        for (const auto& [coluna, titulo] : lista)
            h.insert(QString::fromLatin1(coluna), QString::fromUtf8(titulo));
        return h;
    }();
    return t;
}

}  // namespace

QString TituloDaColuna(const QString& coluna)
{
    // Case and outer blanks do not count: " a_codamb " finds the same caption as "A_CODAMB".
    const QString nome = coluna.trimmed().toUpper();
    // An entry in the list goes before the rules below, also for short names: "VIA" gives "Via"
    // here, where the rule for abbreviations would have left "VIA".
    if (const auto it = titulos().constFind(nome); it != titulos().constEnd())
        return *it;
    // Outside the list: the parts of the name in words, without the "A_" the tables put
    // before many of their columns.
    QString resto = nome.startsWith(QLatin1String("A_")) ? nome.mid(2) : nome;
    // The length is measured after the prefix is gone, so "A_SP" gives "SP". A short name that
    // still has an underscore goes on to be split: "X_Y" becomes "X Y". An empty name, or "A_"
    // alone, leaves here as an empty caption.
    if (resto.size() <= 3 && !resto.contains(QLatin1Char('_')))
        return resto;   // an abbreviation ("CH", "CBO", "SP") is read as such
    // Skipping empty parts keeps doubled or trailing underscores from leaving extra blanks:
    // "DATA__ENTREGA_" still gives "Data Entrega".
    QStringList partes = resto.split(QLatin1Char('_'), Qt::SkipEmptyParts);
    // The name is already in upper case, so only the tail of each part is lowered. Accents are not
    // put back: "DESCRICAO_ITEM" gives "Descricao Item", so a name that needs them has to be added
    // to the list.
    for (QString& p : partes)
        p = p.left(1) + p.mid(1).toLower();
    return partes.join(QLatin1Char(' '));
}

void LigaTitulosColunas()
{
    // Both hooks belong to the class and not to one grid or message, so a single call serves the
    // whole program and a second one just sets the same function again.
    ui::GridColumn::defaultTitle() = TituloDaColuna;
    // A message about a field names it as its column is titled, never by the column's name.
    db::Messages::columnCaption = TituloDaColuna;
}
