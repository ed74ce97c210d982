-- Economic activities of the company (main and secondary), keyed by their code.
CREATE TABLE CNES_EMPRESA (
    CODIGO VARCHAR(7) NOT NULL,
    DESCRICAO VARCHAR(60) NOT NULL,
    TIPO VARCHAR(1),
    CONSTRAINT PK_CNES_EMPRESA PRIMARY KEY (CODIGO)
);
