-- Project database: one survey project's features, shots and drawing queue.
-- Column names, kinds and the order of the columns read with "all columns" statements are
-- those the record sets bind; [Survey data shots] is read with its columns named, so its
-- physical order is free. Columns after the bound ones are the project's own.

CREATE TABLE [Feature Data] (
  [Feature Tag Number] INTEGER NOT NULL PRIMARY KEY,
  [Setup Tag Number]   INTEGER,
  [Feature Code]       SMALLINT,
  [Shot Count]         SMALLINT,
  [Annotation]         VARCHAR(255),
  [Time]               TIMESTAMP,
  [Good Feature]       BIT NOT NULL DEFAULT 1,
  [DTM Chain]          TINYINT,
  [Surveyor]           VARCHAR(30),
  [Remarks]            VARCHAR(255)
);

CREATE TABLE [Survey data shots] (
  [X Coordinate]             DOUBLE,
  [Y Coordinate]             DOUBLE,
  [Feature Tag Number]       INTEGER NOT NULL,
  [Good Point]               BIT NOT NULL DEFAULT 1,
  [Z Coordinate (elevation)] DOUBLE,
  [Shot Number]              SMALLINT NOT NULL,
  [Reflector Height]         REAL,
  [Point Type]               TINYINT,
  [Plot Elevation]           BIT NOT NULL DEFAULT 0,
  [DTM Code]                 TINYINT,
  [Horizontal Angle]         DOUBLE,
  [Slope Distance]           DOUBLE,
  PRIMARY KEY ([Feature Tag Number], [Shot Number])
);

CREATE TABLE [Eccentric Data] (
  [Feature Tag Number] INTEGER NOT NULL,
  [Shot Number]        SMALLINT NOT NULL,
  [Direction]          SMALLINT,
  [Distance]           REAL,
  PRIMARY KEY ([Feature Tag Number], [Shot Number])
);

CREATE TABLE [Curb and Gutter Data] (
  [Feature Tag Number] INTEGER NOT NULL PRIMARY KEY,
  [Curb Type]          SMALLINT,
  [Direction]          SMALLINT,
  [Curb Width]         DOUBLE
);

CREATE TABLE [Property Line Data] (
  [Feature Tag Number] INTEGER NOT NULL,
  [Line Number]        SMALLINT NOT NULL,
  [Data Type]          TINYINT,
  [Line Length]        REAL,
  [Bearing]            VARCHAR(255),
  [Radius]             REAL,
  PRIMARY KEY ([Feature Tag Number], [Line Number])
);

CREATE TABLE [TC House Data] (
  [Feature Tag Number] INTEGER NOT NULL,
  [Point Number]       SMALLINT NOT NULL,
  [Direction]          TINYINT,
  [Line Length]        REAL,
  PRIMARY KEY ([Feature Tag Number], [Point Number])
);

CREATE TABLE [MSQueue] (
  [Counter]            INTEGER PRIMARY KEY AUTOINCREMENT,
  [Feature Tag Number] INTEGER NOT NULL
);

CREATE TABLE [Project Parameters] (
  [Project Units]     SMALLINT,
  [Drawing Table]     SMALLINT,
  [Scale]             SMALLINT,
  [Drawing File Spec] VARCHAR(255),
  [Been Initialized]  BIT
);
