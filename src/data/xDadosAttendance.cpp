// Datasets of the current attendance and of scheduling. The attendance header CPS1 is
// re-aimed by its condition line (index 4); the details follow it through xCPS1, their
// parameters taking the values of the header's same-named fields.
#include "data/xDados.h"

void TDados::CriaDataSetsAtendimento()
{
    // One attendance with its patient and responsible professional. At design the one
    // created last (the generator's current value); line 5 is an optional search filter.
    CPS1 = criaFatura("CPS1");
    CPS1->sql().setLines({
        "SELECT FIRST 1 CPS1.*,",
        "  COALESCE(NULLIF(TRIM(PACIENTE.APELIDO), ''), PACIENTE.A_NOME) AS A_NOME, PACIENTE.A_NOME AS NOMEREAL, "
        "PACIENTE.APELIDO, PACIENTE.NASC, PACIENTE.SEXO, PACIENTE.OBSERVACAOMED,",
        "  MEDICOS.A_MEDICOS, MEDICOS.A_NOME AS NOMEMEDICO, MEDICOS.A_CPF AS CPFMEDICO",
        "FROM CPS1 LEFT JOIN PACIENTE ON (PACIENTE.CODIGOPAC = CPS1.CODIGOPAC) "
        "LEFT JOIN MEDICOS ON (MEDICOS.A_MEDICOS = CPS1.MEDRESP)",
        "WHERE CPS1.CODIGOCPS = GEN_ID(GEN_CPS1, 0)",
        "",
    });
    atualizavel(CPS1, "CPS1", "CODIGOCPS", "GEN_CPS1");
    linhaChave(CPS1, 4, "WHERE CPS1.CODIGOCPS = :CODIGOCPS");
    xCPS1 = fonte(CPS1, "xCPS1");

    // The shared patient: FixaPaciente replaces line 1. It follows Inter2's second data
    // source, reopening with its own selection when the account period moves.
    Paciente = criaFatura("Paciente");
    Paciente->sql().setLines({"SELECT FIRST 1 * FROM PACIENTE", "WHERE CODIGOPAC = GEN_ID(GEN_CODIGOPAC, 0)",
                              "ORDER BY CODIGOPAC DESC"});
    atualizavel(Paciente, "PACIENTE", "CODIGOPAC", "GEN_CODIGOPAC");
    linhaChave(Paciente, 1, "WHERE CODIGOPAC = :CODIGOPAC");
    xPaciente = fonte(Paciente, "xPaciente");

    // Procedure items; line 6 is the attendance filter that the SUS handlers replace and
    // set back, lines 7 and 8 the order and its direction.
    CPS2 = criaFatura("CPS2");
    CPS2->sql().setLines({
        "SELECT CPS2.*, SUBSTRING(SERVICOS.A_NOME FROM 1 FOR 70) AS NOMEPROCEDIMENTO, SERVICOS.A_TIPO,",
        "  SERVICOS.APELIDO, SERVICOS.GRUPOSUS AS GRUPOSUS1, MEDICOS.A_NOME, MEDICOS.A_CPF",
        "FROM CPS2",
        "LEFT JOIN SERVICOS ON (SERVICOS.CODIGOSERV = CPS2.CODIGOSERV)",
        "LEFT JOIN MEDICOS ON (MEDICOS.A_MEDICOS = CPS2.A_MEDICOS)",
        "",
        "WHERE CPS2.CODIGOCPS2 = :CODIGOCPS",
        "ORDER BY CPS2.INDICE",
        "ASC",
    });
    atualizavel(CPS2, "CPS2", "INDICE", "GEN_CPS2");
    CPS2->setMasterSource(xCPS1);
    xCPS2 = fonte(CPS2, "xCPS2");

    // Material and medicine items: line 4 the attendance filter, 5 the order, 6 its direction.
    CPS3 = criaFatura("CPS3");
    CPS3->sql().setLines({
        "SELECT CPS3.*, MATMED.A_NOME, MATMED.A_LABO, MATMED.APRESENTA, MEDICOS.A_NOME AS NOMEMEDICO",
        "FROM CPS3",
        "INNER JOIN MATMED ON (MATMED.CODIGOMM = CPS3.CODIGOMM)",
        "LEFT JOIN MEDICOS ON (MEDICOS.A_MEDICOS = CPS3.A_MEDICOS)",
        "WHERE CPS3.CODIGOCPS = :CODIGOCPS",
        "ORDER BY CPS3.INDICE",
        "ASC",
    });
    atualizavel(CPS3, "CPS3", "INDICE", "GEN_CPS3");
    CPS3->setMasterSource(xCPS1);
    xCPS3 = fonte(CPS3, "xCPS3");

    CPS5 = criaFatura("CPS5");
    CPS5->sql().setLines({"SELECT CPS5.*, CID.DESCR", "FROM CPS5 LEFT JOIN CID ON (CID.CID10 = CPS5.CID10)",
                          "WHERE CPS5.CODIGOCPS = :CODIGOCPS", "ORDER BY CPS5.SEQUENCIA"});
    atualizavel(CPS5, "CPS5", "SEQUENCIA", "GEN_CPS5");
    CPS5->setMasterSource(xCPS1);
    xCPS5 = fonte(CPS5, "xCPS5");

    // Exam and procedure requests: line 3 is the attendance condition (callers may add
    // "AND PRESCRICAO = :PRESCRICAO"), then the order and its direction.
    CPS6 = criaFatura("CPS6");
    CPS6->sql().setLines({
        "SELECT CPS6.*, SERVICOS.A_NOME, SERVICOS.A_TIPO, SERVICOS.GRUPOSUS,",
        "  COALESCE(SERVICOS.GRUPOSUS, '00') || SERVICOS.A_CODAMB AS CODIGOPROCEDIMENTO",
        "FROM CPS6 LEFT JOIN SERVICOS ON (SERVICOS.CODIGOSERV = CPS6.CODIGOSERV)",
        "WHERE CPS6.CODIGOCPS6 = :CODIGOCPS",
        "ORDER BY CPS6.SEQUENCIA",
        "ASC",
    });
    atualizavel(CPS6, "CPS6", "SEQUENCIA", "GEN_CPS6");
    CPS6->setMasterSource(xCPS1);
    xCPS6 = fonte(CPS6, "xCPS6");

    CPS7 = criaFatura("CPS7");
    CPS7->sql().setLines({"SELECT * FROM CPS7", "WHERE CODIGOCPS7 = :CODIGOCPS", "ORDER BY SEQUENCIA"});
    atualizavel(CPS7, "CPS7", "SEQUENCIA", "GEN_CPS7");
    CPS7->setMasterSource(xCPS1);
    xCPS7 = fonte(CPS7, "xCPS7");

    // One observation row per attendance, keyed by the attendance itself.
    CPSOBS = criaFatura("CPSOBS");
    CPSOBS->sql().setLines({"SELECT * FROM CPSOBS", "WHERE CODIGOCPS = :CODIGOCPS"});
    atualizavel(CPSOBS, "CPSOBS", "CODIGOCPS");
    CPSOBS->setMasterSource(xCPS1);
    xCPSOBS = fonte(CPSOBS, "xCPSOBS");

    CPSControle = criaFatura("CPSControle");
    CPSControle->sql().setLines({"SELECT * FROM CPSCONTROLE", "WHERE CODIGOCPS = :CODIGOCPS", "ORDER BY INDICE"});
    atualizavel(CPSControle, "CPSCONTROLE", "INDICE", "GEN_CPSCONTROLE");
    CPSControle->setMasterSource(xCPS1);
    xCPSControle = fonte(CPSControle, "xCPSControle");

    CPSAutSol = criaFatura("CPSAutSol");
    CPSAutSol->sql().setLines({
        "SELECT CPSAUTSOL.*, SERVICOS.A_NOME, SERVICOS.A_TIPO, MATMED.A_NOME AS A_NOME1",
        "FROM CPSAUTSOL",
        "LEFT JOIN SERVICOS ON (SERVICOS.CODIGOSERV = CPSAUTSOL.CODIGOSERV)",
        "LEFT JOIN MATMED ON (MATMED.CODIGOMM = CPSAUTSOL.CODIGOMM)",
        "WHERE CPSAUTSOL.CODIGOCPS = :CODIGOCPS",
        "ORDER BY CPSAUTSOL.INDICE",
    });
    atualizavel(CPSAutSol, "CPSAUTSOL", "INDICE", "GEN_CPSAUTSOL");
    CPSAutSol->setMasterSource(xCPS1);
    xCPSAutSol = fonte(CPSAutSol, "xCPSAutSol");

    CPSNUT = criaFatura("CPSNUT");
    CPSNUT->sql().setLines({"SELECT * FROM CPSNUT", "WHERE CODIGOCPS = :CODIGOCPS"});
    atualizavel(CPSNUT, "CPSNUT", "CODIGOCPS");
    CPSNUT->setMasterSource(xCPS1);
    xCPSNUT = fonte(CPSNUT, "xCPSNUT");

    CPSProntuario = criaFatura("CPSProntuario");
    CPSProntuario->sql().setLines({"SELECT * FROM CPSPRONTUARIO", "WHERE CODIGOCPS = :CODIGOCPS", "ORDER BY INDICE"});
    atualizavel(CPSProntuario, "CPSPRONTUARIO", "INDICE", "GEN_CPSPRONTUARIO");
    CPSProntuario->setMasterSource(xCPS1);
    xCPSProntuario = fonte(CPSProntuario, "xCPSProntuario");

    CPSTOTAL = criaFatura("CPSTOTAL");
    CPSTOTAL->sql().setLines({"SELECT VALORTOTAL, TOTALMATMED, LIQUIDO", "FROM CPS1", "WHERE CODIGOCPS = :CODIGOCPS"});
    CPSTOTAL->setMasterSource(xCPS1);
    xCPSTOTAL = fonte(CPSTOTAL, "xCPSTOTAL");

    ATENDIMENTOOBS = criaFatura("ATENDIMENTOOBS");
    ATENDIMENTOOBS->sql().setLines({"SELECT * FROM ATENDIMENTO_OBSERVACOES", "WHERE CODIGOCPS = :CODIGOCPS",
                                    "ORDER BY INDICE"});
    atualizavel(ATENDIMENTOOBS, "ATENDIMENTO_OBSERVACOES", "INDICE", "GEN_ATENDIMENTO_OBSERVACOES");
    ATENDIMENTOOBS->setMasterSource(xCPS1);
    xATENDIMENTOOBS = fonte(ATENDIMENTOOBS, "xATENDIMENTOOBS");

    // The patient's exams, with the procedure name of fee table 1.
    ExamPaciente = criaFatura("ExamPaciente");
    ExamPaciente->sql().setLines({
        "SELECT EXAMPACIENTE.*, SERVICOS.A_NOME",
        "FROM EXAMPACIENTE LEFT JOIN SERVICOS ON (SERVICOS.A_CODAMB = EXAMPACIENTE.CODIGOAMB AND SERVICOS.TABELA = 1)",
        "WHERE EXAMPACIENTE.CODIGOPAC = :CODIGOPAC",
        "ORDER BY EXAMPACIENTE.DATA",
    });
    atualizavel(ExamPaciente, "EXAMPACIENTE", "CODIGO", "GEN_APELIDOCODAMB");
    ExamPaciente->setMasterSource(xCPS1);
    xExamPaciente = fonte(ExamPaciente, "xExamPaciente");

    // Imaging report headers of the patient; line 5 is the filter report openers replace.
    LCPS1 = criaFatura("LCPS1");
    LCPS1->sql().setLines({
        "SELECT CPSLAUDO1.*, PACIENTE.A_NOME, PACIENTE.SEXO, PACIENTE.NASC, PACIENTE.IDENTIDADE,",
        "  PACIENTE.RGORGAO, PACIENTE.RGUF",
        "FROM CPSLAUDO1",
        "LEFT JOIN PACIENTE ON (PACIENTE.CODIGOPAC = CPSLAUDO1.CODIGOPAC)",
        "",
        "WHERE CPSLAUDO1.CODIGOPAC = :CODIGOPAC",
        "ORDER BY CPSLAUDO1.A_DATAFAT",
    });
    atualizavel(LCPS1, "CPSLAUDO1", "CODIGOCPS", "GEN_CPSLAUDO1");
    LCPS1->setMasterSource(xCPS1);
    xLCPS1 = fonte(LCPS1, "xLCPS1");

    LCPS2 = criaFatura("LCPS2");
    LCPS2->sql().setLines({
        "SELECT CPSLAUDO2.*, SERVICOS.A_NOME, SERVICOS.CODIGOSERV AS CODIGOSERV1",
        "FROM CPSLAUDO2 LEFT JOIN SERVICOS ON (SERVICOS.CODIGOSERV = CPSLAUDO2.CODIGOSERV)",
        "WHERE CPSLAUDO2.CODIGOCPS2 = :CODIGOCPS",
        "ORDER BY CPSLAUDO2.INDICE",
    });
    atualizavel(LCPS2, "CPSLAUDO2", "INDICE", "GEN_CPSLAUDO2");
    LCPS2->setMasterSource(xLCPS1);
    xLCPS2 = fonte(LCPS2, "xLCPS2");

    Maquineta = criaFatura("Maquineta");
    Maquineta->sql().setLines({"SELECT * FROM MAQUINETA", "WHERE CONVENIO = :CONVENIO"});
    Maquineta->setMasterSource(xCPS1);
    xMaquineta = fonte(Maquineta, "xMaquineta");

    // Account periods of the admission (the admission is the attendance itself).
    Inter2 = criaFatura("Inter2");
    Inter2->sql().setLines({
        "SELECT INTER2.*, TRATAMENTO.NOME, CONVENIO.A_NOME",
        "FROM INTER2",
        "LEFT JOIN TRATAMENTO ON (TRATAMENTO.TRATAMENTO = INTER2.TRATAMENTO)",
        "LEFT JOIN CONVENIO ON (CONVENIO.CONVENIO = INTER2.CONVENIO)",
        "WHERE INTER2.CODIGOINT = :CODIGOCPS",
        "ORDER BY INTER2.INTER2NO",
    });
    atualizavel(Inter2, "INTER2", "INTER2NO", "GEN_INTER2");
    Inter2->setMasterSource(xCPS1);
    xInter2 = fonte(Inter2, "xInter2");
    DataSource1 = fonte(Inter2, "DataSource1");
    Paciente->setMasterSource(DataSource1);

    // Items of the period: line 4 the condition, 5 the order, 6 its direction.
    Inter3 = criaFatura("Inter3");
    Inter3->sql().setLines({
        "SELECT INTER3.*, SERVICOS.A_NOME, MEDICOS.A_NOME AS A_NOME1",
        "FROM INTER3",
        "LEFT JOIN SERVICOS ON (SERVICOS.CODIGOSERV = INTER3.CODIGOSERV)",
        "LEFT JOIN MEDICOS ON (MEDICOS.A_MEDICOS = INTER3.A_MEDICOS)",
        "WHERE INTER3.CODIGOINT = :CODIGOINT AND INTER3.TRATAMENTO = :TRATAMENTO",
        "ORDER BY INTER3.INTER3NO",
        "ASC",
    });
    atualizavel(Inter3, "INTER3", "INTER3NO", "GEN_INTER3");
    Inter3->setMasterSource(xInter2);
    xInter3 = fonte(Inter3, "xInter3");

    Inter32 = criaFatura("Inter32");
    Inter32->sql().setLines({
        "SELECT INTER32.*, MATMED.A_NOME, MEDICOS.A_NOME AS NOMEMEDICO",
        "FROM INTER32",
        "LEFT JOIN MATMED ON (MATMED.CODIGOMM = INTER32.CODIGOMM)",
        "LEFT JOIN MEDICOS ON (MEDICOS.A_MEDICOS = INTER32.A_MEDICOS)",
        "WHERE INTER32.CODIGOINT = :CODIGOINT AND INTER32.TRATAMENTO = :TRATAMENTO",
        "ORDER BY INTER32.INTER3NO",
        "ASC",
    });
    atualizavel(Inter32, "INTER32", "INTER3NO", "GEN_INTER32");
    Inter32->setMasterSource(xInter2);
    xInter32 = fonte(Inter32, "xInter32");

    // Bed movements; line 2 is the order.
    Inter4 = criaFatura("Inter4");
    Inter4->sql().setLines({"SELECT * FROM INTER4", "WHERE CODIGOINT = :CODIGOCPS", "ORDER BY DATA, HORA"});
    atualizavel(Inter4, "INTER4", "INTER4NO", "GEN_INTER4");
    Inter4->setMasterSource(xCPS1);
    xInter4 = fonte(Inter4, "xInter4");

    Consulta = criaFatura("Consulta");
    Consulta->sql().setLines({"SELECT INTER3NO, CODIGOINT, TRATAMENTO, A_DATA, CODIGOMM, QUANTIDADE, TOTAL",
                              "FROM INTER32",
                              "WHERE CODIGOINT = :CODIGOINT AND TRATAMENTO = :TRATAMENTO AND CODIGOMM = 1"});
    Consulta->setMasterSource(xInter2);
    xConsulta = fonte(Consulta, "xConsulta");

    xInter32p = criaFatura("xInter32p");
    xInter32p->sql().setLines({"SELECT CODIGOINT, TRATAMENTO, CODIGOMM", "FROM INTER32",
                               "WHERE CODIGOINT = :CODIGOINT AND TRATAMENTO = :TRATAMENTO"});
    xInter32p->setMasterSource(xInter2);

    // Appointments: line 4 the condition, 5 the order, 6 its direction.
    Marcacao = criaFatura("Marcacao");
    Marcacao->sql().setLines({
        "SELECT MARCACAO.*, CONVENIO.A_NOME, TRIAGEM.COR, TRIAGEM.ORDEMCHAMADA AS ORDEMTRIAGEM",
        "FROM MARCACAO",
        "LEFT JOIN CONVENIO ON (CONVENIO.CONVENIO = MARCACAO.CONVENIO)",
        "LEFT JOIN TRIAGEM ON (TRIAGEM.INDICE = MARCACAO.TRIAGEM)",
        "WHERE MARCACAO.A_MEDICOS = 0",
        "ORDER BY Marcacao.DATA, Marcacao.HORA",
        "ASC",
    });
    atualizavel(Marcacao, "MARCACAO", "NUMERO", "GEN_MARCACAO");
    xMarcacao = fonte(Marcacao, "xMarcacao");

    MarcaCir = criaFatura("MarcaCir");
    MarcaCir->sql().setLines({
        "SELECT MARCACIRURGIA.*, CONVENIO.A_NOME, ESPECIALIDADE.NOME",
        "FROM MARCACIRURGIA",
        "LEFT JOIN CONVENIO ON (CONVENIO.CONVENIO = MARCACIRURGIA.CONVENIO)",
        "LEFT JOIN ESPECIALIDADE ON (TRIM(ESPECIALIDADE.CODESP) = MARCACIRURGIA.ESPECIALIDADE)",
        "WHERE MARCACIRURGIA.A_MEDICOS = 0",
        "ORDER BY MARCACIRURGIA.DATA, MARCACIRURGIA.HORA",
    });
    atualizavel(MarcaCir, "MARCACIRURGIA", "NUMERO", "GEN_MARCACIRURGIA");
    xMarcaCir = fonte(MarcaCir, "xMarcaCir");

    Limpos = criaFatura("Limpos");
    Limpos->sql().setLines({"SELECT * FROM MARCACAO_REG_LIMPOS", "WHERE A_MEDICOS = 0"});
    atualizavel(Limpos, "MARCACAO_REG_LIMPOS", "NUMERO", "GEN_LIMPOS");
    xLimpos = fonte(Limpos, "xLimpos");

    // The logged user's professional's phrases and the shared ones (PROFISSIONAL = 0).
    Frases = criaFatura("Frases");
    Frases->sql().setLines({"SELECT * FROM FRASESPROF", "WHERE (PROFISSIONAL = :PROFISSIONAL OR PROFISSIONAL = 0)",
                            "ORDER BY INDICE"});
    atualizavel(Frases, "FRASESPROF", "INDICE", "GEN_FRASESPROF");
    xFrases = fonte(Frases, "xFrases");
}
