-- Marketing sources: how the patient came to know the hospital (CPS1.MARKTING).
CREATE TABLE MARKTING (
    CODIGO INTEGER NOT NULL,
    NOME VARCHAR(60),
    CONSTRAINT PK_MARKTING PRIMARY KEY (CODIGO)
);
