"""The package as Python's tools see it: its version and metadata."""

import importlib.metadata
import subprocess
import sys

import solvane
from conftest import titrate_program


def program_version():
    """The version solvane-titrate --version gives: the project's."""
    said = subprocess.run([titrate_program(), "--version"], capture_output=True, check=True)
    name, version = said.stdout.decode().split()
    assert name == "solvane-titrate"
    return version


def test_the_version_is_the_projects():
    assert solvane.__version__ == program_version()


def test_the_metadata_name_the_package_and_its_version():
    assert importlib.metadata.version("solvane") == solvane.__version__
    metadata = importlib.metadata.metadata("solvane")
    assert metadata["Name"] == "solvane"
    assert metadata["Summary"]
    assert metadata["License"] == "GPL-3.0-or-later"
    assert metadata.get_all("Requires-Dist") == ["numpy"]
    # The module is built for this very Python.
    assert metadata["Requires-Python"] == f"=={sys.version_info.major}.{sys.version_info.minor}.*"


def test_the_metadata_lies_beside_the_package_it_describes():
    distribution = importlib.metadata.distribution("solvane")
    assert distribution.read_text("top_level.txt").split() == ["solvane"]
    package = distribution.locate_file("solvane/__init__.py")
    assert package.samefile(solvane.__file__)
