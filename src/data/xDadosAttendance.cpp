// Datasets of the current attendance and of scheduling. The attendance header CPS1 is
// re-aimed by its condition line (index 4); the details follow it through xCPS1, their
// parameters taking the values of the header's same-named fields.
#include "data/xDados.h"

const TDados::DeclaracaoDataSet TDados::DataSetsAtendimento[] = {
    // One attendance with its patient and responsible professional. Until a caller re-aims
    // it, the one created last (the generator's current value); line 5 is an optional
    // search filter.
    {.nome = "CPS1", .dataSet = &TDados::CPS1,
     .linhas = {
         "SELECT FIRST 1 CPS1.*,",
         "  COALESCE(NULLIF(TRIM(PACIENTE.APELIDO), ''), PACIENTE.A_NOME) AS A_NOME, PACIENTE.A_NOME AS NOMEREAL, "
         "PACIENTE.APELIDO, PACIENTE.NASC, PACIENTE.SEXO, PACIENTE.OBSERVACAOMED,",
         "  MEDICOS.A_MEDICOS, MEDICOS.A_NOME AS NOMEMEDICO, MEDICOS.A_CPF AS CPFMEDICO",
         "FROM CPS1 LEFT JOIN PACIENTE ON (PACIENTE.CODIGOPAC = CPS1.CODIGOPAC) "
         "LEFT JOIN MEDICOS ON (MEDICOS.A_MEDICOS = CPS1.MEDRESP)",
         "WHERE CPS1.CODIGOCPS = GEN_ID(GEN_CPS1, 0)",
         "",
     },
     .tabela = "CPS1", .chave = "CODIGOCPS", .gerador = "GEN_CPS1",
     .linhaChave = 4, .condicaoChave = "WHERE CPS1.CODIGOCPS = :CODIGOCPS", .fonte = &TDados::xCPS1},
    // The shared patient: FixaPaciente replaces line 1. It follows Inter2's second data
    // source, reopening with its own selection when the account period moves.
    {.nome = "Paciente", .dataSet = &TDados::Paciente,
     .linhas = {
         "SELECT FIRST 1 * FROM PACIENTE",
         "WHERE CODIGOPAC = GEN_ID(GEN_CODIGOPAC, 0)",
         "ORDER BY CODIGOPAC DESC",
     },
     .tabela = "PACIENTE", .chave = "CODIGOPAC", .gerador = "GEN_CODIGOPAC",
     .linhaChave = 1, .condicaoChave = "WHERE CODIGOPAC = :CODIGOPAC", .fonte = &TDados::xPaciente},
    // Procedure items; line 6 is the attendance filter that the SUS handlers replace and
    // set back, lines 7 and 8 the order and its direction.
    {.nome = "CPS2", .dataSet = &TDados::CPS2,
     .linhas = {
         "SELECT CPS2.*, SUBSTRING(SERVICOS.A_NOME FROM 1 FOR 70) AS NOMEPROCEDIMENTO, SERVICOS.A_TIPO,",
         "  SERVICOS.APELIDO, SERVICOS.GRUPOSUS AS GRUPOSUS1, MEDICOS.A_NOME, MEDICOS.A_CPF",
         "FROM CPS2",
         "LEFT JOIN SERVICOS ON (SERVICOS.CODIGOSERV = CPS2.CODIGOSERV)",
         "LEFT JOIN MEDICOS ON (MEDICOS.A_MEDICOS = CPS2.A_MEDICOS)",
         "",
         "WHERE CPS2.CODIGOCPS2 = :CODIGOCPS",
         "ORDER BY CPS2.INDICE",
         "ASC",
     },
     .tabela = "CPS2", .chave = "INDICE", .gerador = "GEN_CPS2", .mestre = &TDados::xCPS1,
     .fonte = &TDados::xCPS2},
    // Material and medicine items: line 4 the attendance filter, 5 the order, 6 its direction.
    {.nome = "CPS3", .dataSet = &TDados::CPS3,
     .linhas = {
         "SELECT CPS3.*, MATMED.A_NOME, MATMED.A_LABO, MATMED.APRESENTA, MEDICOS.A_NOME AS NOMEMEDICO",
         "FROM CPS3",
         "INNER JOIN MATMED ON (MATMED.CODIGOMM = CPS3.CODIGOMM)",
         "LEFT JOIN MEDICOS ON (MEDICOS.A_MEDICOS = CPS3.A_MEDICOS)",
         "WHERE CPS3.CODIGOCPS = :CODIGOCPS",
         "ORDER BY CPS3.INDICE",
         "ASC",
     },
     .tabela = "CPS3", .chave = "INDICE", .gerador = "GEN_CPS3", .mestre = &TDados::xCPS1,
     .fonte = &TDados::xCPS3},
    {.nome = "CPS5", .dataSet = &TDados::CPS5,
     .linhas = {
         "SELECT CPS5.*, CID.DESCR",
         "FROM CPS5 LEFT JOIN CID ON (CID.CID10 = CPS5.CID10)",
         "WHERE CPS5.CODIGOCPS = :CODIGOCPS",
         "ORDER BY CPS5.SEQUENCIA",
     },
     .tabela = "CPS5", .chave = "SEQUENCIA", .gerador = "GEN_CPS5", .mestre = &TDados::xCPS1,
     .fonte = &TDados::xCPS5},
    // Exam and procedure requests: line 3 is the attendance condition (callers may add
    // "AND PRESCRICAO = :PRESCRICAO"), then the order and its direction.
    {.nome = "CPS6", .dataSet = &TDados::CPS6,
     .linhas = {
         "SELECT CPS6.*, SERVICOS.A_NOME, SERVICOS.A_TIPO, SERVICOS.GRUPOSUS,",
         "  COALESCE(SERVICOS.GRUPOSUS, '00') || SERVICOS.A_CODAMB AS CODIGOPROCEDIMENTO",
         "FROM CPS6 LEFT JOIN SERVICOS ON (SERVICOS.CODIGOSERV = CPS6.CODIGOSERV)",
         "WHERE CPS6.CODIGOCPS6 = :CODIGOCPS",
         "ORDER BY CPS6.SEQUENCIA",
         "ASC",
     },
     .tabela = "CPS6", .chave = "SEQUENCIA", .gerador = "GEN_CPS6", .mestre = &TDados::xCPS1,
     .fonte = &TDados::xCPS6},
    {.nome = "CPS7", .dataSet = &TDados::CPS7,
     .linhas = {"SELECT * FROM CPS7", "WHERE CODIGOCPS7 = :CODIGOCPS", "ORDER BY SEQUENCIA"}, .tabela = "CPS7",
     .chave = "SEQUENCIA", .gerador = "GEN_CPS7", .mestre = &TDados::xCPS1, .fonte = &TDados::xCPS7},
    // One observation row per attendance, keyed by the attendance itself.
    {.nome = "CPSOBS", .dataSet = &TDados::CPSOBS,
     .linhas = {"SELECT * FROM CPSOBS", "WHERE CODIGOCPS = :CODIGOCPS"}, .tabela = "CPSOBS", .chave = "CODIGOCPS",
     .mestre = &TDados::xCPS1, .fonte = &TDados::xCPSOBS},
    {.nome = "CPSControle", .dataSet = &TDados::CPSControle,
     .linhas = {"SELECT * FROM CPSCONTROLE", "WHERE CODIGOCPS = :CODIGOCPS", "ORDER BY INDICE"},
     .tabela = "CPSCONTROLE", .chave = "INDICE", .gerador = "GEN_CPSCONTROLE", .mestre = &TDados::xCPS1,
     .fonte = &TDados::xCPSControle},
    {.nome = "CPSAutSol", .dataSet = &TDados::CPSAutSol,
     .linhas = {
         "SELECT CPSAUTSOL.*, SERVICOS.A_NOME, SERVICOS.A_TIPO, MATMED.A_NOME AS A_NOME1",
         "FROM CPSAUTSOL",
         "LEFT JOIN SERVICOS ON (SERVICOS.CODIGOSERV = CPSAUTSOL.CODIGOSERV)",
         "LEFT JOIN MATMED ON (MATMED.CODIGOMM = CPSAUTSOL.CODIGOMM)",
         "WHERE CPSAUTSOL.CODIGOCPS = :CODIGOCPS",
         "ORDER BY CPSAUTSOL.INDICE",
     },
     .tabela = "CPSAUTSOL", .chave = "INDICE", .gerador = "GEN_CPSAUTSOL", .mestre = &TDados::xCPS1,
     .fonte = &TDados::xCPSAutSol},
    {.nome = "CPSNUT", .dataSet = &TDados::CPSNUT,
     .linhas = {"SELECT * FROM CPSNUT", "WHERE CODIGOCPS = :CODIGOCPS"}, .tabela = "CPSNUT", .chave = "CODIGOCPS",
     .mestre = &TDados::xCPS1, .fonte = &TDados::xCPSNUT},
    {.nome = "CPSProntuario", .dataSet = &TDados::CPSProntuario,
     .linhas = {"SELECT * FROM CPSPRONTUARIO", "WHERE CODIGOCPS = :CODIGOCPS", "ORDER BY INDICE"},
     .tabela = "CPSPRONTUARIO", .chave = "INDICE", .gerador = "GEN_CPSPRONTUARIO", .mestre = &TDados::xCPS1,
     .fonte = &TDados::xCPSProntuario},
    {.nome = "CPSTOTAL", .dataSet = &TDados::CPSTOTAL,
     .linhas = {"SELECT VALORTOTAL, TOTALMATMED, LIQUIDO", "FROM CPS1", "WHERE CODIGOCPS = :CODIGOCPS"},
     .mestre = &TDados::xCPS1, .fonte = &TDados::xCPSTOTAL},
    {.nome = "ATENDIMENTOOBS", .dataSet = &TDados::ATENDIMENTOOBS,
     .linhas = {"SELECT * FROM ATENDIMENTO_OBSERVACOES", "WHERE CODIGOCPS = :CODIGOCPS", "ORDER BY INDICE"},
     .tabela = "ATENDIMENTO_OBSERVACOES", .chave = "INDICE", .gerador = "GEN_ATENDIMENTO_OBSERVACOES",
     .mestre = &TDados::xCPS1, .fonte = &TDados::xATENDIMENTOOBS},
    // The patient's exams, with the procedure name of fee table 1.
    {.nome = "ExamPaciente", .dataSet = &TDados::ExamPaciente,
     .linhas = {
         "SELECT EXAMPACIENTE.*, SERVICOS.A_NOME",
         "FROM EXAMPACIENTE LEFT JOIN SERVICOS ON (SERVICOS.A_CODAMB = EXAMPACIENTE.CODIGOAMB AND SERVICOS.TABELA = 1)",
         "WHERE EXAMPACIENTE.CODIGOPAC = :CODIGOPAC",
         "ORDER BY EXAMPACIENTE.DATA",
     },
     .tabela = "EXAMPACIENTE", .chave = "CODIGO", .gerador = "GEN_APELIDOCODAMB", .mestre = &TDados::xCPS1,
     .fonte = &TDados::xExamPaciente},
    // Imaging report headers of the patient; line 5 is the filter report openers replace.
    {.nome = "LCPS1", .dataSet = &TDados::LCPS1,
     .linhas = {
         "SELECT CPSLAUDO1.*, PACIENTE.A_NOME, PACIENTE.SEXO, PACIENTE.NASC, PACIENTE.IDENTIDADE,",
         "  PACIENTE.RGORGAO, PACIENTE.RGUF",
         "FROM CPSLAUDO1",
         "LEFT JOIN PACIENTE ON (PACIENTE.CODIGOPAC = CPSLAUDO1.CODIGOPAC)",
         "",
         "WHERE CPSLAUDO1.CODIGOPAC = :CODIGOPAC",
         "ORDER BY CPSLAUDO1.A_DATAFAT",
     },
     .tabela = "CPSLAUDO1", .chave = "CODIGOCPS", .gerador = "GEN_CPSLAUDO1", .mestre = &TDados::xCPS1,
     .fonte = &TDados::xLCPS1},
    {.nome = "LCPS2", .dataSet = &TDados::LCPS2,
     .linhas = {
         "SELECT CPSLAUDO2.*, SERVICOS.A_NOME, SERVICOS.CODIGOSERV AS CODIGOSERV1",
         "FROM CPSLAUDO2 LEFT JOIN SERVICOS ON (SERVICOS.CODIGOSERV = CPSLAUDO2.CODIGOSERV)",
         "WHERE CPSLAUDO2.CODIGOCPS2 = :CODIGOCPS",
         "ORDER BY CPSLAUDO2.INDICE",
     },
     .tabela = "CPSLAUDO2", .chave = "INDICE", .gerador = "GEN_CPSLAUDO2", .mestre = &TDados::xLCPS1,
     .fonte = &TDados::xLCPS2},
    {.nome = "Maquineta", .dataSet = &TDados::Maquineta,
     .linhas = {"SELECT * FROM MAQUINETA", "WHERE CONVENIO = :CONVENIO"}, .mestre = &TDados::xCPS1,
     .fonte = &TDados::xMaquineta},
    // Account periods of the admission (the admission is the attendance itself): line 5
    // the order, 6 its direction.
    {.nome = "Inter2", .dataSet = &TDados::Inter2,
     .linhas = {
         "SELECT INTER2.*, TRATAMENTO.NOME, CONVENIO.A_NOME",
         "FROM INTER2",
         "LEFT JOIN TRATAMENTO ON (TRATAMENTO.TRATAMENTO = INTER2.TRATAMENTO)",
         "LEFT JOIN CONVENIO ON (CONVENIO.CONVENIO = INTER2.CONVENIO)",
         "WHERE INTER2.CODIGOINT = :CODIGOCPS",
         "ORDER BY INTER2.INTER2NO",
         "ASC",
     },
     .tabela = "INTER2", .chave = "INTER2NO", .gerador = "GEN_INTER2", .mestre = &TDados::xCPS1,
     .fonte = &TDados::xInter2},
    // Items of the period: line 4 the condition, 5 the order, 6 its direction.
    {.nome = "Inter3", .dataSet = &TDados::Inter3,
     .linhas = {
         "SELECT SERVICOS.A_TIPO, SERVICOS.PACOTE1, SERVICOS.COR, INTER3.*, SERVICOS.A_NOME, MEDICOS.A_NOME AS A_NOME1",
         "FROM INTER3",
         "LEFT JOIN SERVICOS ON (SERVICOS.CODIGOSERV = INTER3.CODIGOSERV)",
         "LEFT JOIN MEDICOS ON (MEDICOS.A_MEDICOS = INTER3.A_MEDICOS)",
         "WHERE INTER3.CODIGOINT = :CODIGOINT AND INTER3.TRATAMENTO = :TRATAMENTO",
         "ORDER BY INTER3.INTER3NO",
         "ASC",
     },
     .tabela = "INTER3", .chave = "INTER3NO", .gerador = "GEN_INTER3", .mestre = &TDados::xInter2,
     .fonte = &TDados::xInter3},
    {.nome = "Inter32", .dataSet = &TDados::Inter32,
     .linhas = {
         "SELECT INTER32.*, MATMED.A_NOME, MEDICOS.A_NOME AS NOMEMEDICO",
         "FROM INTER32",
         "LEFT JOIN MATMED ON (MATMED.CODIGOMM = INTER32.CODIGOMM)",
         "LEFT JOIN MEDICOS ON (MEDICOS.A_MEDICOS = INTER32.A_MEDICOS)",
         "WHERE INTER32.CODIGOINT = :CODIGOINT AND INTER32.TRATAMENTO = :TRATAMENTO",
         "ORDER BY INTER32.INTER3NO",
         "ASC",
     },
     .tabela = "INTER32", .chave = "INTER3NO", .gerador = "GEN_INTER32", .mestre = &TDados::xInter2,
     .fonte = &TDados::xInter32},
    // Bed movements; line 2 is the order.
    {.nome = "Inter4", .dataSet = &TDados::Inter4,
     .linhas = {"SELECT * FROM INTER4", "WHERE CODIGOINT = :CODIGOCPS", "ORDER BY DATA, HORA"},
     .tabela = "INTER4", .chave = "INTER4NO", .gerador = "GEN_INTER4", .mestre = &TDados::xCPS1,
     .fonte = &TDados::xInter4},
    {.nome = "Consulta", .dataSet = &TDados::Consulta,
     .linhas = {
         "SELECT INTER3NO, CODIGOINT, TRATAMENTO, A_DATA, CODIGOMM, QUANTIDADE, TOTAL",
         "FROM INTER32",
         "WHERE CODIGOINT = :CODIGOINT AND TRATAMENTO = :TRATAMENTO AND CODIGOMM = 1",
     },
     .mestre = &TDados::xInter2, .fonte = &TDados::xConsulta},
    {.nome = "xInter32p", .dataSet = &TDados::xInter32p,
     .linhas = {
         "SELECT CODIGOINT, TRATAMENTO, CODIGOMM",
         "FROM INTER32",
         "WHERE CODIGOINT = :CODIGOINT AND TRATAMENTO = :TRATAMENTO",
     },
     .mestre = &TDados::xInter2},
    // Appointments: line 4 the condition, 5 the order, 6 its direction.
    {.nome = "Marcacao", .dataSet = &TDados::Marcacao,
     .linhas = {
         "SELECT MARCACAO.*, CONVENIO.A_NOME, TRIAGEM.COR AS CORTRIAGEM, TRIAGEM.ORDEMCHAMADA AS ORDEMTRIAGEM",
         "FROM MARCACAO",
         "LEFT JOIN CONVENIO ON (CONVENIO.CONVENIO = MARCACAO.CONVENIO)",
         "LEFT JOIN TRIAGEM ON (TRIAGEM.INDICE = MARCACAO.TRIAGEM)",
         "WHERE MARCACAO.A_MEDICOS = 0",
         "ORDER BY Marcacao.DATA, Marcacao.HORA",
         "ASC",
     },
     .tabela = "MARCACAO", .chave = "NUMERO", .gerador = "GEN_MARCACAO", .fonte = &TDados::xMarcacao},
    {.nome = "MarcaCir", .dataSet = &TDados::MarcaCir,
     .linhas = {
         "SELECT MARCACIRURGIA.*, CONVENIO.A_NOME, ESPECIALIDADE.NOME",
         "FROM MARCACIRURGIA",
         "LEFT JOIN CONVENIO ON (CONVENIO.CONVENIO = MARCACIRURGIA.CONVENIO)",
         "LEFT JOIN ESPECIALIDADE ON (TRIM(ESPECIALIDADE.CODESP) = MARCACIRURGIA.ESPECIALIDADE)",
         "WHERE MARCACIRURGIA.A_MEDICOS = 0",
         "ORDER BY MARCACIRURGIA.DATA, MARCACIRURGIA.HORA",
     },
     .tabela = "MARCACIRURGIA", .chave = "NUMERO", .gerador = "GEN_MARCACIRURGIA", .fonte = &TDados::xMarcaCir},
    {.nome = "Limpos", .dataSet = &TDados::Limpos,
     .linhas = {"SELECT * FROM MARCACAO_REG_LIMPOS", "WHERE A_MEDICOS = 0"}, .tabela = "MARCACAO_REG_LIMPOS",
     .chave = "NUMERO", .gerador = "GEN_LIMPOS", .fonte = &TDados::xLimpos},
    // The logged user's professional's phrases and the shared ones (PROFISSIONAL = 0).
    {.nome = "Frases", .dataSet = &TDados::Frases,
     .linhas = {
         "SELECT * FROM FRASESPROF",
         "WHERE (PROFISSIONAL = :PROFISSIONAL OR PROFISSIONAL = 0)",
         "ORDER BY INDICE",
     },
     .tabela = "FRASESPROF", .chave = "INDICE", .gerador = "GEN_FRASESPROF", .fonte = &TDados::xFrases},
};

// Builds the datasets from the table first, then adds the one link that the table does not
// express: the Paciente entry names no mestre, because the source it follows is a second one on
// Inter2, apart from the xInter2 of Inter2's own entry. LigaCarimbos must run after this method,
// since it dereferences Paciente, CPS3, ATENDIMENTOOBS, Frases, CPSControle and Inter4 to chain
// its audit stamps, and their entries are in this table.
void TDados::CriaDataSetsAtendimento()
{
    // This has to come before the lines below, which use Inter2 and Paciente as existing objects.
    // In the table, an entry that names a mestre stands after the entry whose fonte is that
    // source: CPS1 precedes the details on xCPS1, LCPS1 precedes LCPS2, and Inter2 precedes
    // Inter3, Inter32, Consulta and xInter32p. Keep a new detail below its header, so that its
    // master source is already declared when the table is read from top to bottom.
    criaDataSets(DataSetsAtendimento);

    // The shared patient follows the account period's second data source.
    DataSource1 = fonte(Inter2, "DataSource1");
    Paciente->setMasterSource(DataSource1);
}
