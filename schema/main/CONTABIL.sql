-- Accounting codes the catalogue's services are booked on.
CREATE TABLE CONTABIL (
    CODIGO INTEGER NOT NULL,
    NOME VARCHAR(60),
    CONSTRAINT PK_CONTABIL PRIMARY KEY (CODIGO)
);
