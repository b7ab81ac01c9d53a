// A fixture with its own empty "/Res/" and "/Home/" folders, and helpers to put files there.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cstdio>
#include <string>
#include <vector>
#include "FolderFixture.h"
#include "HeadlessGame.h"
#include "host/Host.h"

// Every files test runs in its own folders.
class FilesTest : public kvtest::FolderFixture {};
