-- TISS terminology of the procedure tables.
CREATE TABLE TISS15 (
    CODIGO VARCHAR(2) NOT NULL,
    DESCRICAO VARCHAR(70),
    CONSTRAINT PK_TISS15 PRIMARY KEY (CODIGO)
);

-- The TISS tables a procedure may come from.
INSERT INTO TISS15 (CODIGO, DESCRICAO) VALUES ('00', 'Tabela Propria das Operadoras');
INSERT INTO TISS15 (CODIGO, DESCRICAO) VALUES ('18', 'TUSS - Taxas hospitalares, diarias e gases medicinais');
INSERT INTO TISS15 (CODIGO, DESCRICAO) VALUES ('19', 'TUSS - Materiais e Orteses, Proteses e Materiais Especiais (OPME)');
INSERT INTO TISS15 (CODIGO, DESCRICAO) VALUES ('20', 'TUSS - Medicamentos');
INSERT INTO TISS15 (CODIGO, DESCRICAO) VALUES ('22', 'TUSS - Procedimentos e eventos em saude');
INSERT INTO TISS15 (CODIGO, DESCRICAO) VALUES ('90', 'Tabela Propria Pacote Odontologico');
INSERT INTO TISS15 (CODIGO, DESCRICAO) VALUES ('98', 'Tabela Propria de Pacotes');
