-- Cost accounts (natures of operation) of the financial module.
CREATE TABLE CUSTOS (
    CUSTOS INTEGER NOT NULL,
    NOME VARCHAR(60),
    CONSTRAINT PK_CUSTOS PRIMARY KEY (CUSTOS)
);
