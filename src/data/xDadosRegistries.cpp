// Datasets of the registries and catalogues of the main database, and the postal-code
// dataset of the CEP database.
#include "data/xDados.h"

// Builds the datasets without opening them. Each gets its select as numbered lines, counted from
// 0, then where needed its table, key and generator, and last its data source. Line positions are
// a contract: code elsewhere replaces a condition by its index, so adding or joining lines breaks
// it. A master's source has to be created before the details that name it, as with xPesquisaMed,
// xConvenio, xPacotes1 and xAlas.
void TDados::CriaDataSetsCadastros()
{
    // One professional; line 1 is the condition that moves between rows. At design the
    // highest code not above the generator's current value.
    Medicos = criaFatura("Medicos");
    // GEN_ID with a step of 0 reads the generator without advancing it. With the generator at 50
    // and codes 48 and 52 stored, this finds 48.
    Medicos->sql().setLines({"SELECT * FROM MEDICOS",
                             "WHERE A_MEDICOS = (SELECT MAX(A_MEDICOS) FROM MEDICOS WHERE A_MEDICOS <= GEN_ID(GEN_MEDICOS, 0))"});
    atualizavel(Medicos, "MEDICOS", "A_MEDICOS", "GEN_MEDICOS");
    linhaChave(Medicos, 1, "WHERE A_MEDICOS = :A_MEDICOS");
    xMedicos = fonte(Medicos, "xMedicos");

    // Active professionals: line 2 the condition, 3 the order, 4 its direction.
    PesquisaMed = criaFatura("PesquisaMed");
    // The left join keeps professionals without a group; an inner join would drop them from the
    // list. The aliases give the same columns a second name, so both names have to stay while
    // something reads them.
    PesquisaMed->sql().setLines({
        "SELECT GRUPOMED.A_NOMEGRUPO, MEDICOS.*, MEDICOS.AMB AS AMB1, MEDICOS.EME AS EME1, MEDICOS.INTER AS INTER1, "
        "MEDICOS.TELEFONE1 AS TELEFONE11, GRUPOMED.A_NOMEGRUPO AS A_NOMEGRUPO1",
        "FROM MEDICOS LEFT JOIN GRUPOMED ON (GRUPOMED.A_GRUPOM = MEDICOS.A_GRUPOM)",
        "WHERE MEDICOS.ATIVO = 'S' AND (MEDICOS.AMB = 'S' OR MEDICOS.EME = 'S' OR MEDICOS.INTER = 'S')",
        "ORDER BY MEDICOS.A_NOME",
        "ASC",
    });
    xPesquisaMed = fonte(PesquisaMed, "xPesquisaMed");

    PesquisaMed2 = criaFatura("PesquisaMed2");
    // Differs from PesquisaMed in the last test, LAUDO in place of INTER: a professional marked
    // only for INTER is in the first list and not in this one.
    PesquisaMed2->sql().setLines({
        "SELECT GRUPOMED.A_NOMEGRUPO, MEDICOS.*",
        "FROM MEDICOS LEFT JOIN GRUPOMED ON (GRUPOMED.A_GRUPOM = MEDICOS.A_GRUPOM)",
        "WHERE MEDICOS.ATIVO = 'S' AND (MEDICOS.AMB = 'S' OR MEDICOS.EME = 'S' OR MEDICOS.LAUDO = 'S')",
        "ORDER BY MEDICOS.A_NOME",
        "ASC",
    });
    xPesquisaMed2 = fonte(PesquisaMed2, "xPesquisaMed2");

    EspMed = criaFatura("EspMed");
    // The trim removes blanks around the catalogue's code before it is compared with the code in
    // DEFPROF1, which is taken as stored. A specialty without a catalogue entry still gives a row,
    // with a null NOME.
    EspMed->sql().setLines({
        "SELECT DEFPROF1.*, ESPECIALIDADE.NOME, TRIM(ESPECIALIDADE.CODESP) AS CODESP",
        "FROM DEFPROF1 LEFT JOIN ESPECIALIDADE ON (TRIM(ESPECIALIDADE.CODESP) = DEFPROF1.ESPECIALIDADE)",
        "WHERE DEFPROF1.A_MEDICOS = :A_MEDICOS",
        "ORDER BY ESPECIALIDADE.NOME",
    });
    // A_MEDICOS comes from the current row of PesquisaMed, so moving in Medicos or PesquisaMed2
    // does not change this list.
    EspMed->setMasterSource(xPesquisaMed);
    xEspMed = fonte(EspMed, "xEspMed");

    DefProf4 = criaFatura("DefProf4");
    // There is no master source here, so both parameters have to be set before the dataset is
    // opened.
    DefProf4->sql().setLines({"SELECT * FROM DEFPROF4", "WHERE A_MEDICOS = :A_MEDICOS AND CONVENIO = :CONVENIO"});
    xDefProf4 = fonte(DefProf4, "xDefProf4");

    DefProf4Tab = criaFatura("DefProf4Tab");
    // Rows without a TABELA are left out, so an empty result can also mean that the professional
    // has a row for the plan but no table in it.
    DefProf4Tab->sql().setLines({"SELECT AMB, EME, INTER, TABELA FROM DEFPROF4",
                                 "WHERE A_MEDICOS = :medico AND CONVENIO = :convenio AND TABELA IS NOT NULL"});
    xDefProf4Tab = fonte(DefProf4Tab, "xDefProf4Tab");

    GrupoMed = criaFatura("GrupoMed");
    // AAGrupoMed opens this list on first need.
    GrupoMed->sql().setLines({"SELECT * FROM GRUPOMED", "ORDER BY A_NOMEGRUPO"});
    atualizavel(GrupoMed, "GRUPOMED", "A_GRUPOM", "GEN_GRUPOMED");
    xGrupoMed = fonte(GrupoMed, "xGrupoMed");

    // The code comes trimmed, so the statements are written out and keyed by the name.
    Especialidade = criaFatura("Especialidade");
    Especialidade->sql().setLines({"SELECT TRIM(CODESP) AS CODESP, NOME, CODIGOCONV, PL, CODIGOSUS, SOLUCX",
                                   "FROM ESPECIALIDADE", "ORDER BY NOME"});
    // The parameters carry the names of the selected columns, so a column added to the select has
    // to be added here and in the update to be stored.
    Especialidade->insertSql().setLines({"INSERT INTO ESPECIALIDADE (CODESP, NOME, CODIGOCONV, PL, CODIGOSUS, SOLUCX)",
                                         "VALUES (:CODESP, :NOME, :CODIGOCONV, :PL, :CODIGOSUS, :SOLUCX)"});
    // OLD_NOME is the name before the edit and NOME the new one; with NOME in the condition, a
    // renamed specialty would not be found.
    Especialidade->modifySql().setLines({"UPDATE ESPECIALIDADE SET CODESP = :CODESP, NOME = :NOME, CODIGOCONV = :CODIGOCONV,",
                                         "  PL = :PL, CODIGOSUS = :CODIGOSUS, SOLUCX = :SOLUCX",
                                         "WHERE NOME = :OLD_NOME"});
    Especialidade->deleteSql().setLines({"DELETE FROM ESPECIALIDADE WHERE NOME = :OLD_NOME"});
    // The statements are written by hand here, so the key is registered by hand as well instead of
    // through atualizavel.
    chaves_.insert(Especialidade, QStringLiteral("NOME"));
    xEspecialidade = fonte(Especialidade, "xEspecialidade");
    // A second source over the same dataset: both share one current row, so moving through one
    // moves the other.
    xxEspecialidade = fonte(Especialidade, "xxEspecialidade");

    MedSolicitante = criaFatura("MedSolicitante");
    MedSolicitante->sql().setLines({"SELECT * FROM MEDICOSOLICITANTE", "ORDER BY NOME"});
    xMedSolicitante = fonte(MedSolicitante, "xMedSolicitante");

    Clinicas = criaFatura("Clinicas");
    Clinicas->sql().setLines({"SELECT * FROM SOLICITANTE", "ORDER BY NOME"});
    xClinicas = fonte(Clinicas, "xClinicas");

    // Line 1 is the condition that callers set to one patient.
    Paciente2 = criaFatura("Paciente2");
    // Left blank, the middle line lists all patients, highest code first. It has to stay in place
    // so that a condition lands before the ORDER BY.
    Paciente2->sql().setLines({"SELECT CODIGOPAC, A_NOME, NASC, SEXO FROM PACIENTE", "", "ORDER BY CODIGOPAC DESC"});
    xPaciente2 = fonte(Paciente2, "xPaciente2");

    Pesquisa = criaFatura("Pesquisa");
    // Only the starting text: TudoCertoPaciente puts its own select on this dataset, so code that
    // wants this listing has to set the lines again.
    Pesquisa->sql().setLines({"SELECT CODIGOPAC, A_NOME, TELEFONE FROM PACIENTE", "ORDER BY A_NOME"});

    // The current row is the current plan; its data source feeds the plan's details.
    Convenio = criaFatura("Convenio");
    Convenio->sql().setLines({"SELECT * FROM CONVENIO", "ORDER BY CONVENIO"});
    xConvenio = fonte(Convenio, "xConvenio");

    ConvPlano = criaFatura("ConvPlano");
    ConvPlano->sql().setLines({"SELECT * FROM CONVPLANO", "WHERE CONVENIO = :CONVENIO", "ORDER BY CODIGO"});
    // CONVENIO is filled from the current plan, so these rows change as the user moves in
    // Convenio. Precos, Moedas and PrecoM below hang on the same source.
    ConvPlano->setMasterSource(xConvenio);
    xConvPlano = fonte(ConvPlano, "xConvPlano");

    Precos = criaFatura("Precos");
    // The highest INDICE comes first, so the first row is the one with the latest number from the
    // generator.
    Precos->sql().setLines({"SELECT * FROM PRECOS", "WHERE CONVENIO = :CONVENIO", "ORDER BY INDICE DESC"});
    atualizavel(Precos, "PRECOS", "INDICE", "GEN_PRECOS");
    Precos->setMasterSource(xConvenio);
    xPrecos = fonte(Precos, "xPrecos");

    Moedas = criaFatura("Moedas");
    Moedas->sql().setLines({"SELECT * FROM MOEDAS", "WHERE CONVENIO = :CONVENIO", "ORDER BY A_CODMOE"});
    atualizavel(Moedas, "MOEDAS", "A_CODMOE", "GEN_MOEDAS");
    Moedas->setMasterSource(xConvenio);
    xMoedas = fonte(Moedas, "xMoedas");

    PrecoM = criaFatura("PrecoM");
    PrecoM->sql().setLines({"SELECT * FROM MATMEDCONV", "WHERE CONVENIO = :CONVENIO", "ORDER BY CODIGOMM"});
    // Generator names do not follow the table names: MATMEDCONV numbers its rows from GEN_MATMEDP,
    // while MATMEDP, under MMPreco, uses GEN_PRECOMATMED.
    atualizavel(PrecoM, "MATMEDCONV", "INDICE", "GEN_MATMEDP");
    PrecoM->setMasterSource(xConvenio);
    xPrecoM = fonte(PrecoM, "xPrecoM");

    // The batch counter of one plan.
    DiscoConvRemessa = criaFatura("DiscoConvRemessa");
    DiscoConvRemessa->sql().setLines({"SELECT CONVENIO, REMESSA FROM CONVENIO", "WHERE CONVENIO = :CONVENIO"});
    // Writes the counter alone, so saving it leaves the plan's other columns as they are. The plan
    // is found by its code before the edit.
    DiscoConvRemessa->modifySql().setLines({"UPDATE CONVENIO SET REMESSA = :REMESSA", "WHERE CONVENIO = :OLD_CONVENIO"});
    chaves_.insert(DiscoConvRemessa, QStringLiteral("CONVENIO"));
    xDiscoConvRemessa = fonte(DiscoConvRemessa, "xDiscoConvRemessa");

    // The plan's procedures on a date for an attendance type; line 1 is the condition
    // that callers replace per code.
    ServicosConvenio = criaFatura("ServicosConvenio");
    ServicosConvenio->sql().setLines({"SELECT * FROM SERVICOSCONVENIO(:CONVENIO, :DATA, :CODIGOPLA)", "",
                                      "ORDER BY A_NOME"});
    xServicosConvenio = fonte(ServicosConvenio, "xServicosConvenio");

    SP_TUSSCODNOME = criaFatura("SP_TUSSCODNOME");
    // Also a selectable procedure; its four inputs have no master and have to be set before
    // opening.
    SP_TUSSCODNOME->sql().setLines({"SELECT CODAMBTUSS, DESCRICAO",
                                    "FROM TUSSCODNOME(:COD_AMB, :CodCONVENIO, :TIPOTABORIGEM, :DATA)"});
    xSP_TUSSCODNOME = fonte(SP_TUSSCODNOME, "xSP_TUSSCODNOME");

    // One procedure; line 1 is the condition that callers replace by a CODIGOSERV.
    Servicos = criaFatura("Servicos");
    // Stands on the procedure whose code equals the generator's current value. Medicos falls back
    // to a lower code when that row is missing; this select comes back empty.
    Servicos->sql().setLines({"SELECT * FROM SERVICOS", "WHERE CODIGOSERV = GEN_ID(GEN_SERVICO, 0)"});
    linhaChave(Servicos, 1, "WHERE CODIGOSERV = :CODIGOSERV");
    xServicos = fonte(Servicos, "xServicos");

    Serv1 = criaFatura("Serv1");
    Serv1->sql().setLines({"SELECT * FROM SERVICOS", "WHERE TABELA = 2", "ORDER BY A_NOME"});
    xServ1 = fonte(Serv1, "xServ1");

    TabelaHon = criaFatura("TabelaHon");
    // PADRAO is selected twice, once as PADRAOTAB, so it can be read under either name. The left
    // join keeps fee tables whose currency is not in MOEDASTAB, with null currency columns.
    TabelaHon->sql().setLines({
        "SELECT TABELAHON.NUMERO, TABELAHON.DESCRICAO, TABELAHON.MOEDA, TABELAHON.TIPO, MOEDASTAB.A_NOME,",
        "  TABELAHON.OBSERVACAO, TABELAHON.FILME, MOEDASTAB.A_CODMOE, TABELAHON.PADRAO AS PADRAOTAB,",
        "  TABELAHON.PERMIT_INS_PROC, TABELAHON.PADRAO",
        "FROM TABELAHON LEFT JOIN MOEDASTAB ON (MOEDASTAB.A_CODMOE = TABELAHON.MOEDA)",
        "ORDER BY TABELAHON.DESCRICAO",
    });
    xTabelaHon = fonte(TabelaHon, "xTabelaHon");

    IBQuery1 = criaFatura("IBQuery1");
    // The same listing without PADRAOTAB and PERMIT_INS_PROC. As a dataset of its own it has its
    // own current row, so moving here leaves TabelaHon where it is.
    IBQuery1->sql().setLines({
        "SELECT TABELAHON.NUMERO, TABELAHON.DESCRICAO, TABELAHON.MOEDA, TABELAHON.TIPO, MOEDASTAB.A_NOME,",
        "  TABELAHON.OBSERVACAO, TABELAHON.FILME, MOEDASTAB.A_CODMOE, TABELAHON.PADRAO",
        "FROM TABELAHON LEFT JOIN MOEDASTAB ON (MOEDASTAB.A_CODMOE = TABELAHON.MOEDA)",
        "ORDER BY TABELAHON.DESCRICAO",
    });
    xIBQuery1 = fonte(IBQuery1, "xIBQuery1");

    MoedasTab = criaFatura("MoedasTab");
    // Both ends are inclusive. With the same day in W_DATA and W_DATA1 this finds the periods that
    // cover it: 15 January matches a period from 1 to 31 January. Two different days, the later
    // one in W_DATA, find the periods that overlap the interval.
    MoedasTab->sql().setLines({"SELECT * FROM MOEDASTAB",
                               "WHERE A_CODMOE = :W_MOEDAS AND A_INICIO <= :W_DATA AND A_FIM >= :W_DATA1"});
    xMoedasTab = fonte(MoedasTab, "xMoedasTab");

    MoedasTab2 = criaFatura("MoedasTab2");
    // Codes of zero and below stay out of this list.
    MoedasTab2->sql().setLines({"SELECT * FROM MOEDASTAB", "WHERE A_CODMOE >= 1", "ORDER BY A_CODMOE"});
    atualizavel(MoedasTab2, "MOEDASTAB", "A_CODMOE", "GEN_MOEDASTAB");
    xMoedasTab2 = fonte(MoedasTab2, "xMoedasTab2");

    TabHonRel = criaFatura("TabHonRel");
    TabHonRel->sql().setLines({"SELECT * FROM TABHONREL", "ORDER BY PROCEDIMENTO"});
    atualizavel(TabHonRel, "TABHONREL", "CODIGO", "GEN_TABHONREL");
    xTabHonRel = fonte(TabHonRel, "xTabHonRel");

    TabSus = criaFatura("TabSus");
    TabSus->sql().setLines({"SELECT * FROM TABELASUS", "ORDER BY IP_DSCR"});
    xTabSus = fonte(TabSus, "xTabSus");

    // One material (MudaMatMed sets the parameter and reopens it).
    MatMed = criaFatura("MatMed");
    MatMed->sql().setLines({"SELECT * FROM MATMED", "WHERE CODIGOMM = :W_CODIGOMM"});
    atualizavel(MatMed, "MATMED", "CODIGOMM", "GEN_MATMED");
    xMatMed = fonte(MatMed, "xMatMed");

    MMPreco = criaFatura("MMPreco");
    // Prices come oldest first, so the latest is the last row. The material is not linked to
    // MatMed; CODIGOMM has to be set before opening.
    MMPreco->sql().setLines({"SELECT * FROM MATMEDP", "WHERE CODIGOMM = :CODIGOMM", "ORDER BY DATA"});
    atualizavel(MMPreco, "MATMEDP", "INDICE", "GEN_PRECOMATMED");
    xMMPreco = fonte(MMPreco, "xMMPreco");

    BrasIndice = criaFatura("BrasIndice");
    BrasIndice->sql().setLines({"SELECT MED_DESC, MED_CODI, MED_FLAG", "FROM BRASINDICE1", "ORDER BY MED_DESC"});
    // No generator is named here, as the key is the catalogue's own code and has to be filled in
    // for a new row.
    atualizavel(BrasIndice, "BRASINDICE1", "MED_CODI");
    xBrasIndice = fonte(BrasIndice, "xBrasIndice");

    // Packages: line 1 of the header is the condition; the items follow the header.
    Pacotes1 = criaFatura("Pacotes1");
    // Starts on package 1. The four detail datasets below take PACOTE from this header's current
    // row, so replacing its condition changes their items too.
    Pacotes1->sql().setLines({"SELECT * FROM PACOTE1", "WHERE PACOTE = 1", "ORDER BY NOME"});
    xPacotes1 = fonte(Pacotes1, "xPacotes1");

    Pacotes2 = criaFatura("Pacotes2");
    Pacotes2->sql().setLines({"SELECT * FROM PACOTE2", "WHERE PACOTE = :PACOTE", "ORDER BY INDICE"});
    Pacotes2->setMasterSource(xPacotes1);
    xPacotes2 = fonte(Pacotes2, "xPacotes2");

    Pacotes3 = criaFatura("Pacotes3");
    // The join with CONVENIO serves only the order by plan name. Both joins are left joins, so an
    // item whose procedure or plan is missing still appears.
    Pacotes3->sql().setLines({
        "SELECT PACOTE3.*, SERVICOS.GRUPOSUS",
        "FROM PACOTE3",
        "LEFT JOIN SERVICOS ON (SERVICOS.CODIGOSERV = PACOTE3.CODIGOSERV)",
        "LEFT JOIN CONVENIO ON (CONVENIO.CONVENIO = PACOTE3.CONVENIO)",
        "WHERE PACOTE3.PACOTE = :PACOTE",
        "ORDER BY CONVENIO.A_NOME",
    });
    Pacotes3->setMasterSource(xPacotes1);
    xPacotes3 = fonte(Pacotes3, "xPacotes3");

    Pacotes4 = criaFatura("Pacotes4");
    Pacotes4->sql().setLines({"SELECT * FROM PACOTE4", "WHERE PACOTE = :PACOTE", "ORDER BY INDICE"});
    Pacotes4->setMasterSource(xPacotes1);
    xPacotes4 = fonte(Pacotes4, "xPacotes4");

    Pacotes5 = criaFatura("Pacotes5");
    // There is no ORDER BY, so nothing may depend on the order of these rows.
    Pacotes5->sql().setLines({"SELECT A_CODAMB, QUANTIDADE, COBRAR FROM PACOTE5", "WHERE PACOTE = :PACOTE"});
    Pacotes5->setMasterSource(xPacotes1);
    xPacotes5 = fonte(Pacotes5, "xPacotes5");

    Cid10 = criaFatura("Cid10");
    Cid10->sql().setLines({"SELECT CID10, OPC, CAT, SUBCAT, DESCR, RESTRSEXO, OBSERVACAO", "FROM CID", "ORDER BY CID10"});
    xCid10 = fonte(Cid10, "xCid10");

    Feriados = criaFatura("Feriados");
    Feriados->sql().setLines({"SELECT * FROM FERIADO", "ORDER BY A_DATA DESC"});
    // The date itself is the key, so there is no generator, and a date identifies one holiday.
    atualizavel(Feriados, "FERIADO", "A_DATA");
    xFeriados = fonte(Feriados, "xFeriados");

    Depto = criaFatura("Depto");
    Depto->sql().setLines({"SELECT * FROM DEPTO", "ORDER BY NOME"});
    xDepto = fonte(Depto, "xDepto");

    TipoAtend = criaFatura("TipoAtend");
    // A null ATIVO counts as active: only types with some other value, such as 'N', are hidden.
    // The parentheses keep the OR together if a condition is added.
    TipoAtend->sql().setLines({"SELECT TIPO, DESCRICAO FROM TIPO", "WHERE (ATIVO = 'S' OR ATIVO IS NULL)", "ORDER BY TIPO"});
    xTipoAtend = fonte(TipoAtend, "xTipoAtend");

    IBQuery2 = criaFatura("IBQuery2");
    // All types, inactive ones included, which makes it the list to use when a type hidden by
    // TipoAtend still has to be found.
    IBQuery2->sql().setLines({"SELECT TIPO, DESCRICAO FROM TIPO", "ORDER BY TIPO"});
    xIBQuery2 = fonte(IBQuery2, "xIBQuery2");

    Tratamento = criaFatura("Tratamento");
    Tratamento->sql().setLines({"SELECT * FROM TRATAMENTO", "ORDER BY TRATAMENTO"});
    atualizavel(Tratamento, "TRATAMENTO", "TRATAMENTO", "GEN_TRATAMENTO");
    xTratamento = fonte(Tratamento, "xTratamento");

    Alas = criaFatura("Alas");
    Alas->sql().setLines({"SELECT * FROM ALAS", "ORDER BY A_ALA DESC"});
    atualizavel(Alas, "ALAS", "A_ALA", "GEN_ALAS");
    xAlas = fonte(Alas, "xAlas");

    Leitos = criaFatura("Leitos");
    // The parameter bears the name of the master's column, A_ALA, though the column here is
    // A_GRUPO; renaming it would cut the link to the current ward.
    Leitos->sql().setLines({"SELECT * FROM LEITOS", "WHERE A_GRUPO = :A_ALA", "ORDER BY A_GRUPO, LEITO"});
    atualizavel(Leitos, "LEITOS", "LEITO", "GEN_LEITOS");
    Leitos->setMasterSource(xAlas);
    xLeitos = fonte(Leitos, "xLeitos");

    Leitosx = criaFatura("Leitosx");
    // The same table as Leitos, but over all wards and with only the bed and its CODIGOINT. It has
    // its own rows, so a change posted through one dataset shows in the other only after that one
    // is reopened.
    Leitosx->sql().setLines({"SELECT LEITO, CODIGOINT FROM LEITOS", "ORDER BY LEITO"});
    atualizavel(Leitosx, "LEITOS", "LEITO");
    xLeitosx = fonte(Leitosx, "xLeitosx");

    Salas = criaFatura("Salas");
    // Rooms numbered zero or below are not listed.
    Salas->sql().setLines({"SELECT * FROM SALA", "WHERE SALA > 0", "ORDER BY SALA"});
    atualizavel(Salas, "SALA", "SALA", "GEN_SALAS");
    xSalas = fonte(Salas, "xSalas");

    Dieta = criaFatura("Dieta");
    Dieta->sql().setLines({"SELECT * FROM DIETA", "ORDER BY CODIGO"});
    atualizavel(Dieta, "DIETA", "CODIGO", "GEN_DIETA");
    xDieta = fonte(Dieta, "xDieta");

    EquipMed = criaFatura("EquipMed");
    EquipMed->sql().setLines({"SELECT * FROM EQUIPMED", "ORDER BY CODIGO"});
    atualizavel(EquipMed, "EQUIPMED", "CODIGO", "GEN_EQUIPMED");
    xEquipMed = fonte(EquipMed, "xEquipMed");

    Grafico = criaFatura("Grafico");
    Grafico->sql().setLines({"SELECT * FROM GRAFICO", "ORDER BY GRAFICO"});
    atualizavel(Grafico, "GRAFICO", "GRAFICO", "GEN_GRAFICO");
    xGrafico = fonte(Grafico, "xGrafico");

    UnidadeNegocio = criaFatura("UnidadeNegocio");
    UnidadeNegocio->sql().setLines({"SELECT * FROM UNIDADENEGOCIO", "ORDER BY CODIGO"});
    xUnidadeNegocio = fonte(UnidadeNegocio, "xUnidadeNegocio");

    OrigemPac = criaFatura("OrigemPac");
    OrigemPac->sql().setLines({"SELECT * FROM ORIGEMPAC", "ORDER BY DESCRICAO"});
    xOrigemPac = fonte(OrigemPac, "xOrigemPac");

    Triagem = criaFatura("Triagem");
    Triagem->sql().setLines({"SELECT * FROM TRIAGEM", "ORDER BY DESCRICAO"});
    xTriagem = fonte(Triagem, "xTriagem");

    TISS16 = criaFatura("TISS16");
    TISS16->sql().setLines({"SELECT * FROM TISS16", "ORDER BY SEQUENCIA"});
    xTISS16 = fonte(TISS16, "xTISS16");

    // Municipalities; line 2 is the state condition that callers replace.
    Municipio = criaFatura("Municipio");
    Municipio->sql().setLines({"SELECT UFCOD, UFSIGLA, MUNNOMEX, DDD", "FROM MUNICIPIO2", "WHERE UFSIGLA = 'BA'",
                               "ORDER BY MUNNOMEX"});
    xMunicipio = fonte(Municipio, "xMunicipio");

    // Uses the CEP connection and its own transaction, unlike the datasets above: a commit of the
    // main database's transaction does not cover changes made here.
    CEPSUS = cria("CEPSUS", conexoes_.CEP, conexoes_.TransCEP);
    CEPSUS->sql().setLines({"SELECT CEP_CODIGO, CEP_MUNICIPIO, CEP_UF", "FROM CEP_SUS", "WHERE CEP_CODIGO = :CEP"});
    // The postal code is the key and comes from the data, so no generator is named.
    atualizavel(CEPSUS, "CEP_SUS", "CEP_CODIGO");
    xCEPSUS = fonte(CEPSUS, "xCEPSUS");
}
