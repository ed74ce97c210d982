-- TISS discharge types (the "Motivo da Alta" of the census); VERSAO names the table
-- version a plan follows ("SUS", a TISS schema version, "Todos").
CREATE TABLE TISS114 (
    CODIGO VARCHAR(2) NOT NULL,
    DESCRICAO VARCHAR(200),
    VERSAO VARCHAR(10),
    CONSTRAINT PK_TISS114 PRIMARY KEY (CODIGO)
);

-- The TISS reasons for closing a stay, for every plan.
INSERT INTO TISS114 (CODIGO, DESCRICAO) VALUES ('11', 'Alta Curado');
INSERT INTO TISS114 (CODIGO, DESCRICAO) VALUES ('12', 'Alta Melhorado');
INSERT INTO TISS114 (CODIGO, DESCRICAO) VALUES ('14', 'Alta a pedido');
INSERT INTO TISS114 (CODIGO, DESCRICAO) VALUES ('15', 'Alta com previsao de retorno para acompanhamento do paciente');
INSERT INTO TISS114 (CODIGO, DESCRICAO) VALUES ('16', 'Alta por Evasao');
INSERT INTO TISS114 (CODIGO, DESCRICAO) VALUES ('18', 'Alta por outros motivos');
INSERT INTO TISS114 (CODIGO, DESCRICAO) VALUES ('19', 'Alta de Paciente Agudo em Psiquiatria');
INSERT INTO TISS114 (CODIGO, DESCRICAO) VALUES ('21', 'Permanencia, por caracteristicas proprias da doenca');
INSERT INTO TISS114 (CODIGO, DESCRICAO) VALUES ('22', 'Permanencia, por intercorrencia');
INSERT INTO TISS114 (CODIGO, DESCRICAO) VALUES ('23', 'Permanencia, por impossibilidade socio-familiar');
INSERT INTO TISS114 (CODIGO, DESCRICAO) VALUES ('24', 'Permanencia, por processo de doacao de orgaos, tecidos e celulas - doador vivo');
INSERT INTO TISS114 (CODIGO, DESCRICAO) VALUES ('25', 'Permanencia, por processo de doacao de orgaos, tecidos e celulas - doador morto');
INSERT INTO TISS114 (CODIGO, DESCRICAO) VALUES ('26', 'Permanencia, por mudanca de procedimento');
INSERT INTO TISS114 (CODIGO, DESCRICAO) VALUES ('27', 'Permanencia, por reoperacao');
INSERT INTO TISS114 (CODIGO, DESCRICAO) VALUES ('28', 'Permanencia, outros motivos');
INSERT INTO TISS114 (CODIGO, DESCRICAO) VALUES ('31', 'Transferido para outro estabelecimento');
INSERT INTO TISS114 (CODIGO, DESCRICAO) VALUES ('32', 'Transferencia para internacao domiciliar');
INSERT INTO TISS114 (CODIGO, DESCRICAO) VALUES ('41', 'Obito com declaracao de obito fornecida pelo medico assistente');
INSERT INTO TISS114 (CODIGO, DESCRICAO) VALUES ('42', 'Obito com declaracao de obito fornecida pelo Instituto Medico Legal - IML');
INSERT INTO TISS114 (CODIGO, DESCRICAO) VALUES ('43', 'Obito com declaracao de obito fornecida pelo Servico de Verificacao de Obito - SVO');
INSERT INTO TISS114 (CODIGO, DESCRICAO) VALUES ('51', 'Encerramento administrativo');
