-- The risk colours the users' reports filter by: a code and the colour's name.
CREATE TABLE JUNK (
    CODIGO INTEGER NOT NULL,
    NOME VARCHAR(40),
    CONSTRAINT PK_JUNK PRIMARY KEY (CODIGO)
);
