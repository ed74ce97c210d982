-- TISS discharge types (the "Motivo da Alta" of the census); VERSAO names the table
-- version a plan follows ("SUS", a TISS schema version, "Todos").
CREATE TABLE TISS114 (
    CODIGO VARCHAR(2) NOT NULL,
    DESCRICAO VARCHAR(200),
    VERSAO VARCHAR(10),
    CONSTRAINT PK_TISS114 PRIMARY KEY (CODIGO)
);
